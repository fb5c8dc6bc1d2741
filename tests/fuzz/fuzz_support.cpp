// What the fuzz targets share: a scratch directory of their own, whole files, broken rules.
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::filesystem::path Scratch;

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(Scratch, ignored);
}

}  // namespace

void EnterScratchDirectory(std::span<const std::string_view> gameFiles) {
  Scratch = std::filesystem::temp_directory_path() /
            ("talmero_fuzz_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(Scratch);
  for (std::string_view name : gameFiles) {
    std::filesystem::copy_file(std::filesystem::path(TALMERO_GAME_DIR) / name, Scratch / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::current_path(Scratch);
  std::atexit(RemoveScratch);
}

void QuietenTextScreen() {
  Require(std::freopen("/dev/null", "w", stdout) != nullptr, "standard output can be quietened");
}

void WriteWholeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(out.good(), "the scratch directory takes the input's file");
}

std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}
