// The page's files, served from one directory: the right type, FILE.gz in place of FILE for a
// client that takes gzip, and nothing outside the directory, by a path or by a link.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct SiteFile {
  std::filesystem::path path;  // what to send
  std::string type;            // Content-Type
  bool gzip = false;           // path is the .gz beside the file asked for
};

// The Content-Type of a file by its name.
std::string SiteFileType(std::string_view name);

class SiteFiles {
 public:
  // root: the page's directory; empty when none is served.
  explicit SiteFiles(const std::filesystem::path& root);
  bool Serving() const { return !root_.empty(); }

  // The file for a request's (decoded) path, or nullopt: a directory gives its index.html; a
  // path with a part that is empty, "." or "..", or starts with a dot, gives nothing, and so does
  // one that leads out of the directory through a link.
  std::optional<SiteFile> Find(std::string_view urlPath, bool acceptsGzip) const;

 private:
  std::optional<std::filesystem::path> Inside(const std::filesystem::path& path) const;
  std::filesystem::path root_;  // canonical
};

// True when some part of a path between slashes is ".." (or a "." to hide one).
bool PathClimbs(std::string_view urlPath);
