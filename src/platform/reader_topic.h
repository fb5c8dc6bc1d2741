// The topics of what the game tells a reader of the page about its screen (Describe).
#pragma once
#include <string_view>

enum class ReaderTopic { Screen, Menu, Current, Board, Word, Verdict, Score, Listing, Prompt };
// The topic's name: "screen", "menu", "current", "board", "word", ...
std::string_view ReaderTopicName(ReaderTopic topic);
