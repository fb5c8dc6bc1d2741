// Code page 437, the machine's character set: conversion to and from Unicode and UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The code-page-437 byte of a Unicode character, or -1 when the code page has none.
int UnicodeToCp437(char32_t ch);
char32_t Cp437ToUnicode(uint8_t byte);
// Decodes UTF-8; characters that code page 437 lacks are dropped. ok (when given) becomes false
// for malformed UTF-8 or a dropped character.
std::string Utf8ToCp437(std::string_view utf8, bool* ok = nullptr);
std::string Cp437ToUtf8(std::string_view cp437);
// Decodes UTF-8 into characters; a malformed byte becomes U+FFFD.
std::u32string Utf8ToUnicode(std::string_view utf8);
// The capital of a small Latin letter (a to z, à to ÿ); any other character as it is.
char32_t CapitalOf(char32_t ch);
// Whether two bytes of the code page are one letter, small or capital alike (ä and Ä, e and E).
bool SameLetter(uint8_t a, uint8_t b);
void AppendUtf8(std::string& out, char32_t ch);  // one character's UTF-8 bytes
