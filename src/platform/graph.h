// The graphics library the game draws with: BGI operations over an indexed-colour screen.
#pragma once
#include <cstdint>
#include <string_view>

// Graphics drivers (as numbered by the library) and their modes.
constexpr int16_t Detect = 0;
constexpr int16_t CGA = 1;
constexpr int16_t MCGA = 2;
constexpr int16_t EGA = 3;
constexpr int16_t VGA = 9;
constexpr int16_t EGAHi = 1;   // 640 x 350, 16 colours
constexpr int16_t MCGAHi = 5;  // 640 x 480, 2 colours
constexpr int16_t VGAHi = 2;   // 640 x 480, 16 colours

// GraphResult values.
constexpr int16_t grOk = 0;
constexpr int16_t grNoInitGraph = -1;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grFileNotFound = -3;
constexpr int16_t grInvalidDriver = -4;
constexpr int16_t grNoLoadMem = -5;
constexpr int16_t grInvalidMode = -10;
constexpr int16_t grError = -11;

// Fill patterns.
constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;
constexpr int LineFill = 2;
constexpr int LtSlashFill = 3;
constexpr int SlashFill = 4;
constexpr int BkSlashFill = 5;
constexpr int LtBkSlashFill = 6;
constexpr int HatchFill = 7;
constexpr int XHatchFill = 8;
constexpr int InterleaveFill = 9;
constexpr int WideDotFill = 10;
constexpr int CloseDotFill = 11;

// Fonts and directions.
constexpr int DefaultFont = 0;
constexpr int TriplexFont = 1;
constexpr int HorizDir = 0;

// A user driver's detect routine: the mode to use, or a negative value when its hardware is absent.
using DetectRoutine = int16_t (*)();

// Registers a user driver; with Detect, InitGraph asks its detect routine before the library's own
// detection. Returns the driver's number.
int16_t InstallUserDriver(std::string_view name, DetectRoutine detect);

// Opens the graphics screen. driver and mode are read and written back; path is the directory of the
// driver and font files (empty: the current directory), ending in the path separator when not empty.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
// The result of the last InitGraph; reading it resets it to grOk.
int16_t GraphResult();
void CloseGraph();

int GetMaxX();
int GetMaxY();
int GetMaxColor();

void SetFillStyle(int pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
void SetColor(int colour);
void Rectangle(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);

// Text is bytes of code page 437.
void SetTextStyle(int font, int direction, int size);
int TextHeight(std::string_view text);
int TextWidth(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);

// Off-screen points: PutPixel ignores them, GetPixel returns 0.
unsigned GetPixel(int x, int y);
void PutPixel(int x, int y, int colour);
