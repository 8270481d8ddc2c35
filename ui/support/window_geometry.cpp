/*
 * Converts twips to pixels by the logical dpi of a widget's screen, and sizes, centres and
 * refocuses windows. The fixed-size functions go through TwipsToPixels, while centring and
 * ResizeWithinScreen work directly in pixels. No state is kept between calls.
 */
#include "ui/support/window_geometry.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace trwk {

namespace {

double LogicalDpi(const QWidget* widget)
{
    const QScreen* screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, 96 dpi keeps the conversion usable.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

int TwipsToPixels(const QWidget* widget, int twips)
{
    // Halves go to the even pixel in the default rounding mode: at 120 dpi, 6 twips (0.5) give 0
    // and 18 twips (1.5) give 2.
    return static_cast<int>(std::nearbyint(twips * LogicalDpi(widget) / 1440.0));
}

void SetFixedSizeTwips(QWidget* widget, int widthTwips, int heightTwips)
{
    widget->setFixedSize(TwipsToPixels(widget, widthTwips), TwipsToPixels(widget, heightTwips));
}

void SetFixedSizeTwipsAtLeast(QWidget* window, int widthTwips, int heightTwips)
{
    // Stays at -1 x -1 without a layout, so the twips size wins below.
    QSize needed;
    if (QLayout* layout = window->layout()) {
        layout->activate();
        needed = layout->minimumSize();
    }
    window->setFixedSize(std::max(TwipsToPixels(window, widthTwips), needed.width()),
                         std::max(TwipsToPixels(window, heightTwips), needed.height()));
}

void CentreWindow(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->geometry();
    // Includes the window manager's frame, as move() places the frame's corner, not the contents.
    const QSize frame = window->frameGeometry().size();
    // In pixels, which is the twips arithmetic scaled by a whole factor.
    const int left =
        static_cast<int>(std::nearbyint(double(available.width() - frame.width()))) / 2;
    const int top =
        static_cast<int>(std::nearbyint(double(available.height() - frame.height()))) / 2;
    window->move(available.left() + left, available.top() + top);
}

void FocusMainWindow(QWidget* window)
{
    if (!window) return;
    // Enabled first, since a disabled widget cannot take the focus.
    window->setEnabled(true);
    // A main window the user minimised meanwhile comes back.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->activateWindow();
    window->setFocus();
}

void ResizeWithinScreen(QWidget* window, int width, int height)
{
    // Room for the frame's borders and title bar, which are not known before it is shown.
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 40;
    if (const QScreen* screen =
            window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // On a free width of 1366, a request for 1400 becomes 1350.
        width = qMin(width, available.width() - kFrameWidth);
        height = qMin(height, available.height() - kFrameHeight);
    }
    window->resize(width, height);
}

}  // namespace trwk
