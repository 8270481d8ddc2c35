// Window sizes in twips (1/1440 inch), the centring of windows, and the focus given back
// to the main window when a piece of work ends.
#pragma once

class QWidget;

namespace trwk {

// Pixels of a length in twips at the widget's screen (15 twips to a pixel at 96 dpi).
int TwipsToPixels(const QWidget* widget, int twips);
// Gives the widget a fixed size of width x height twips.
void SetFixedSizeTwips(QWidget* widget, int widthTwips, int heightTwips);
// The same, but larger where the window's layout needs more room in the user's font size, so
// that nothing of the window is cut at any dpi.
void SetFixedSizeTwipsAtLeast(QWidget* window, int widthTwips, int heightTwips);
// Moves the window to the middle of its screen: left = (screen width - window width)
// rounded half-even and halved, the remainder dropped; top likewise. Its size does not change.
void CentreWindow(QWidget* window);
// Enables the window again, restores it if it was minimised, and gives it the focus;
// nothing for a null window.
void FocusMainWindow(QWidget* window);
// Gives a resizable window width x height pixels, or less where its screen's free area is
// smaller (a large font or scale factor), keeping room for the window manager's frame; the
// layout's minimum size still holds.
void ResizeWithinScreen(QWidget* window, int width, int height);

}  // namespace trwk
