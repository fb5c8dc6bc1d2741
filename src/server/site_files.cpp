// Finding a page's file on the disk, safely.
#include "server/site_files.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// Maps a request's path to a file under one root directory and names its content type. The
// constructor resolves the root once; Find splits the path, refuses unwanted parts, joins the rest
// to the root and lets Inside resolve links and compare the result with the root. The .gz beside a
// file goes through the same check. Errors of the file system end as "no file", not as exceptions.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> Types = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".webmanifest", "application/manifest+json"},
    {".LEX", "application/octet-stream"},
    {".gz", "application/gzip"},
}};

// Empty parts are kept: "a//b/" gives "a", "", "b" and "", and an empty path gives one empty part.
// The views point into urlPath, which must outlive them.
std::vector<std::string_view> Parts(std::string_view urlPath) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at <= urlPath.size();) {
    std::size_t end = urlPath.find('/', at);
    if (end == std::string_view::npos) end = urlPath.size();
    parts.push_back(urlPath.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// The suffix must match in case and have something before it, so a file named just ".js" gets the
// fallback type.
std::string SiteFileType(std::string_view name) {
  for (const auto& [suffix, type] : Types) {
    if (name.size() > suffix.size() && name.ends_with(suffix)) return std::string(type);
  }
  return "application/octet-stream";
}

bool PathClimbs(std::string_view urlPath) {
  for (std::string_view part : Parts(urlPath)) {
    if (part == "..") return true;
  }
  return false;
}

SiteFiles::SiteFiles(const std::filesystem::path& root) {
  std::error_code error;
  if (!root.empty()) root_ = std::filesystem::canonical(root, error);
  // A root that does not resolve counts as none, and Serving() is then false.
  if (error) root_.clear();
}

std::optional<std::filesystem::path> SiteFiles::Inside(const std::filesystem::path& path) const {
  std::error_code error;
  // canonical fails on a path that does not exist, so a missing file ends here too.
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return std::nullopt;
  // Compares whole path parts, not text: with the root /srv/site, /srv/site2/a does not match.
  const auto [rootEnd, realAt] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
  if (rootEnd != root_.end()) return std::nullopt;
  return real;
}

std::optional<SiteFile> SiteFiles::Find(std::string_view urlPath, bool acceptsGzip) const {
  if (!Serving() || !urlPath.starts_with('/')) return std::nullopt;
  std::filesystem::path path = root_;
  const std::vector<std::string_view> parts = Parts(urlPath.substr(1));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string_view part = parts[k];
    if (part.empty() && k + 1 == parts.size()) break;  // "/" or "dir/": the index
    // The leading dot covers ".", ".." and hidden names at once.
    if (part.empty() || part.front() == '.' || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos) {
      return std::nullopt;
    }
    path /= std::string(part);
  }
  std::error_code error;
  // Done before Inside, so an index.html that is a link is checked as well.
  if (std::filesystem::is_directory(path, error)) path /= "index.html";
  const std::optional<std::filesystem::path> real = Inside(path);
  if (!real || !IsFile(*real)) return std::nullopt;
  // The type comes from the name asked for, not from a link's target or the .gz.
  SiteFile file{*real, SiteFileType(path.filename().string()), false};
  if (acceptsGzip) {
    std::filesystem::path packed = path;
    packed += ".gz";
    if (const std::optional<std::filesystem::path> realPacked = Inside(packed);
        realPacked && IsFile(*realPacked)) {
      file.path = *realPacked;
      file.gzip = true;
    }
  }
  return file;
}
