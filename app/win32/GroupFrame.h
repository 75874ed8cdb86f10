#pragma once

#include <windows.h>

namespace tombreli::win32 {

// A group frame whose caption ends above its first row of controls. The
// system draws a frame's caption in a character cell from the frame's top,
// and a face whose cell is taller than the designed 12 pixels (IPA P Gothic
// at 13, Yu Gothic UI at 16) had its bottom row cut by the path field placed
// 12 pixels down. The frame is drawn as the system draws one (its theme's
// group box, or an etched edge), and its caption's cell is raised so that it
// ends at `captionBottom` (the top of the frame's first row of controls, in
// the frame's own coordinates), by no more than the cell's internal leading,
// which holds no ink. Called again, it takes the new bottom (after a change
// of the screen's density). Lasts as long as the frame.
void keepCaptionAbove(HWND frame, int captionBottom);

} // namespace tombreli::win32
