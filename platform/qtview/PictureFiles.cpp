/*
 * Finds picture files by name and loads them as pixmaps or icons. Both loaders search through
 * resolve(), and an icon that QIcon finds no sizes for falls back on loadPixmap(), where an
 * unreadable file is also logged.
 */
#include "platform/qtview/PictureFiles.h"

#include "platform/core/ProgramLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>

#include <mutex>
#include <set>

namespace qtview {
namespace {

QString resolve(const std::string& file) {
    QString name = QString::fromStdString(file);
    if (name.startsWith('~')) {
        name.remove(0, 1);
    }
    if (QFileInfo(name).isAbsolute()) {
        return name;
    }
    for (const QString& folder : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
        const QString candidate = QDir(folder).filePath(name);
        if (QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    // Found in neither folder: the bare name goes back, and the load that follows fails and
    // reports it.
    return name;
}

void logMissingOnce(const std::string& file) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard lock(mutex);
    // The second part of insert()'s result is true only for a new name, so a picture asked for
    // again and again is logged once.
    if (logged.insert(file).second) {
        core::writeLog("Picture file \"" + file + "\" cannot be read");
    }
}

} // namespace

QPixmap loadPixmap(const std::string& file) {
    if (file.empty()) {
        return {};
    }
    // The prefix keeps these entries apart from others in the cache, which the whole application
    // shares.
    const QString key = QStringLiteral("belltide:") + QString::fromStdString(file);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    if (!pixmap.load(resolve(file))) {
        logMissingOnce(file);
        // A failure is not cached, so a file that turns up later is found by the next call.
        return {};
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon loadIcon(const std::string& file) {
    if (file.empty()) {
        return {};
    }
    // An icon file holds several sizes; QIcon keeps them all so each place takes the best fit.
    QIcon icon(resolve(file));
    // QIcon does not report a file it cannot read; an empty list of sizes is taken as the sign.
    if (icon.availableSizes().isEmpty()) {
        const QPixmap pixmap = loadPixmap(file);
        return pixmap.isNull() ? QIcon() : QIcon(pixmap);
    }
    return icon;
}

} // namespace qtview
