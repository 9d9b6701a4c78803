#pragma once

#include <QIcon>

// The program's own window icon, drawn (no picture file ships with it): a shop's awning over its counter in
// the palette's highlight colour. Every window of the program shows it in place of the toolkit's logo.
QIcon ProgramIcon();
