// What the fuzz targets share: a scratch directory of their own, whole files, broken rules.
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Gives a fuzz target a private working directory, small file helpers and a check that aborts the
// process. EnterScratchDirectory resolves the command line first, then creates and enters Scratch,
// and last registers its removal at exit. Scratch and the two argument vectors are globals because
// the exit handler and the caller's argv use them after the set-up has returned.
std::filesystem::path Scratch;
std::vector<std::string> AbsoluteArguments;
std::vector<char*> AbsoluteArgv;

constexpr std::string_view FileFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};

// A listed flag keeps its prefix and only its value is resolved, by recursion: started in /work,
// "-dict=a.txt" becomes "-dict=/work/a.txt". Other options and empty values come back unchanged.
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
  // Pointers are taken only once every string has its final text, since assigning a longer path
  // can move its buffer.
  for (std::string& argument : AbsoluteArguments) AbsoluteArgv.push_back(argument.data());
  AbsoluteArgv.push_back(nullptr);
  *argv = AbsoluteArgv.data();
}

void RemoveScratch() {
  std::error_code ignored;
  // The process steps out before its directory is deleted. The error_code overloads keep a failure
  // from throwing inside an exit handler.
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(Scratch, ignored);
}

}  // namespace

void EnterScratchDirectory(int* argc, char*** argv, std::span<const std::string_view> gameFiles) {
  // This must come before the change of directory, because relative paths resolve against the
  // current one.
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

bool IsSafeMessage(std::string_view message) {
  constexpr std::size_t LongestMessage = 512;
  if (message.size() > LongestMessage) return false;
  for (std::size_t i = 0; i < message.size();) {
    const auto lead = static_cast<uint8_t>(message[i]);
    if (lead < 0x20 || lead == 0x7F) return false;
    // The continuation bytes a lead byte asks for, and the least value the sequence may have.
    const std::size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // 0x80 to 0xBF can't start a sequence, 0xC0 and 0xC1 could only start overlong ones, and leads
    // above 0xF4 pass the Unicode limit.
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) return false;
    if (more > 0 && i + more >= message.size()) return false;  // cut short
    // The mask keeps the lead's payload bits: for E2 82 AC, more is 2, the mask is 0x0F, and code
    // grows from 0x2 to 0x82 to 0x20AC.
    uint32_t code = more == 0 ? lead : lead & (0x3F >> more);
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<uint8_t>(message[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms fail here, such as E0 80 80, which decodes to 0 where three bytes need at
    // least 0x800; so do surrogates.
    if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}
