// Opens the info document with the desktop's viewer and reports a late failure.
#include "game/window/InfoOpener.h"

#include <QFileInfo>
#include <QProcess>

namespace zorbu::window {

InfoOpener::InfoOpener(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

InfoOpener::~InfoOpener() {
    // Destroying a running QProcess kills it, and with it possibly the viewer the player is
    // reading: an opener still running is let go and cleans up after itself when it ends.
    for (QProcess* p : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (p->state() == QProcess::NotRunning) continue;
        p->disconnect(this);
        p->setParent(nullptr);
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    }
}

void InfoOpener::setOpener(QString program, QStringList argsBefore) {
    program_ = std::move(program);
    argsBefore_ = std::move(argsBefore);
}

bool InfoOpener::readable() const {
    const QFileInfo info(path_);
    if (!info.isFile() || !info.isReadable()) return false;
    QFile probe(path_);
    return probe.open(QIODevice::ReadOnly);
}

bool InfoOpener::open() {
    if (!readable()) return false;
    const QFileInfo info(path_);

    auto* p = new QProcess(this);
    p->setProgram(program_);
    p->setArguments(QStringList(argsBefore_) << info.absoluteFilePath());
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    // Starting takes a fork and an exec, milliseconds; the viewer's own work is not awaited.
    if (!p->waitForStarted(2000)) {
        delete p;
        return false;
    }
    QObject::connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus st) {
        p->deleteLater();
        if ((st != QProcess::NormalExit || code != 0) && lateFailure_) lateFailure_();
    });
    return true;
}

}  // namespace zorbu::window
