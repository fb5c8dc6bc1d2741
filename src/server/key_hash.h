// The player's key as the server keeps it: a keyed hash, so that the table never holds a key.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// HMAC-SHA-256 of message under secret, as 64 lower-case hex digits.
std::string HmacSha256Hex(std::string_view secret, std::string_view message);

// A player's key in the form the server takes it: 32 hex digits (128 bits), either case; nullopt
// for anything else. The result is in lower case, so that one key has one hash.
std::optional<std::string> NormalKey(std::string_view key);

// A new secret of 32 random bytes as 64 hex digits, for a database that has none yet.
std::string NewKeySecret();
