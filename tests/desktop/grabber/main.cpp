// Saves what a rectangle of the screen shows, as a user sees it, to a PNG file:
//   belltide_screen_grab X Y WIDTH HEIGHT FILE.png
// It reads the root window's pixels. Reading a window of the program through xwd is no substitute: Qt gives
// its windows a colormap of their own, and xwd then puts the screen together window by window and draws an
// upper window black where it overlaps another.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: belltide_screen_grab X Y WIDTH HEIGHT FILE.png\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return 1;
    }
    const QPixmap shot =
        screen->grabWindow(0, std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[5]), "PNG") ? 0 : 1;
}
