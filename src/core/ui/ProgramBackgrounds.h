#pragma once

// The program's background pictures, chosen by the company's BG_Index: entry 0 is the main background (no
// picture), entries 1 to kProgramBackgroundCount the pictures the program carries.

#include <QImage>

inline constexpr int kProgramBackgroundCount = 38;

// Picture `index`: the resource ":/backgrounds/IMG_<index>.jpg" when the program ships it, else a plain
// background drawn in a colour of its own. A null image for 0 and any index out of range.
QImage ProgramBackgroundPicture(int index);
