// What the fuzz targets share: a scratch directory of their own, whole files, broken rules.
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

std::filesystem::path Scratch;
std::vector<std::string> AbsoluteArguments;
std::vector<char*> AbsoluteArgv;

constexpr std::string_view FileFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};

std::string Absolute(std::string_view argument) {
  for (std::string_view flag : FileFlags) {
    if (argument.starts_with(flag)) {
      return std::string(flag) + Absolute(argument.substr(flag.size()));
    }
  }
  if (argument.empty() || argument.front() == '-') return std::string(argument);
  return std::filesystem::absolute(argument).string();
}

void MakeFileArgumentsAbsolute(int* argc, char*** argv) {
  AbsoluteArguments.assign(*argv, *argv + *argc);
  for (std::size_t i = 1; i < AbsoluteArguments.size(); ++i) {
    AbsoluteArguments[i] = Absolute(AbsoluteArguments[i]);
  }
  for (std::string& argument : AbsoluteArguments) AbsoluteArgv.push_back(argument.data());
  AbsoluteArgv.push_back(nullptr);
  *argv = AbsoluteArgv.data();
}

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(Scratch, ignored);
}

}  // namespace

void EnterScratchDirectory(int* argc, char*** argv, std::span<const std::string_view> gameFiles) {
  MakeFileArgumentsAbsolute(argc, argv);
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
