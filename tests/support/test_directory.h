// A directory of the running test's own, made afresh and removed at the end, maybe entered.
#pragma once
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The files a run needs to open the VGA screen and write the title.
inline constexpr std::array<std::string_view, 2> GraphicsFiles = {"EGAVGA.BGI", "TRIP.CHR"};
// Every driver of the game directory, and the font.
inline constexpr std::array<std::string_view, 5> DriverFiles = {"EGAVGA.BGI", "VESA16.BGI",
                                                                "CGA.BGI", "VGA4.BGI", "TRIP.CHR"};

// A file of the game directory: the programs, the driver and font files, the shipped lexicons.
std::filesystem::path GameFile(std::string_view name);
// The whole of a file; empty when it can't be read.
std::string ReadFileText(const std::filesystem::path& path);

class TestDirectory {
 public:
  enum class Current { Kept, Entered };

  // area names the directory: <temp>/talmero_<area>_<random>_<suite>_<test>.
  explicit TestDirectory(std::string_view area, Current current = Current::Entered);
  // Leaves it, gives write permission back (a test may have taken it away) and removes it.
  ~TestDirectory();
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }
  // The directory as the DOS services and InitGraph take it, ending in the separator, and a
  // file's name in it.
  std::string Dir() const { return path_.string() + "/"; }
  std::string In(const std::filesystem::path& relative) const {
    return (path_ / relative).string();
  }
  // Write and CopyGameFiles make the folders the file goes in.
  void Write(const std::filesystem::path& relative, std::string_view bytes) const;
  std::string Read(const std::filesystem::path& relative) const;
  // Copies files of the game directory into folder (relative, "" or ending in '/').
  void CopyGameFiles(std::span<const std::string_view> names, const std::string& folder = "") const;
  void CopyGameFile(std::string_view name, const std::string& folder = "") const;

 private:
  // A path below the directory, with its folders made.
  std::filesystem::path Place(const std::filesystem::path& relative) const;

  std::filesystem::path path_;
  std::filesystem::path previous_;  // empty unless the directory was entered
};
