// The PC BIOS and driver services the game calls: keyboard, video BIOS, mouse driver and speaker.
#pragma once
#include <cstdint>

// Register block of a software interrupt call.
struct Registers {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
};

// Keyboard (interrupt 16h). KeyPressed is the key-waiting test: true when a key is buffered (the key
// stays buffered), when the scan code of an extended key is still to be read, or when Ctrl+Break was
// pressed (so that a loop that tests before it reads comes to the read); every call is one poll of
// the machine. ReadKey takes one byte from the 15-key buffer, waiting for a key if none is there:
// the character, or 0 followed at the next ReadKey by the scan code. After Ctrl+Break the next
// ReadKey ends the run with exit code 255.
bool KeyPressed();
uint8_t ReadKey();

// Video BIOS (interrupt 10h). Only AX = 4F03h is answered: AX = 004Fh when a VESA BIOS is there.
void VideoInterrupt(Registers& regs);

// Mouse driver (interrupt 33h). AX = 0: reset, AX on return 0 when no driver is loaded, else FFFFh;
// AX = 3: BX = buttons held (bit 0 left, 1 right, 2 middle), one poll of the machine;
// AX = 0Bh: CX, DX = signed motion counts (one per pixel) since the previous call.
void MouseInterrupt(Registers& regs);

// PC speaker; safe to call from inside a timer tick.
void Sound(unsigned hertz);
void NoSound();
