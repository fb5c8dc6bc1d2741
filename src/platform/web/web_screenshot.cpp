// Screenshots in the page: the page has no PNG library, and the canvas itself is the picture.
#include "platform/screen.h"

bool WriteScreenshot(const std::string&) { return false; }
