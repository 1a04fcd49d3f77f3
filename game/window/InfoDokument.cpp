#include "game/window/InfoDokument.h"

#include <QFileInfo>
#include <QProcess>

namespace zorbu::window {

InfoDokument::InfoDokument(QString pfad, QObject* parent)
    : QObject(parent), pfad_(std::move(pfad)) {}

InfoDokument::~InfoDokument() {
    // Destroying a running QProcess kills it, and with it possibly the viewer the player is
    // reading: an opener still running is let go and cleans up after itself when it ends.
    for (QProcess* p : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (p->state() == QProcess::NotRunning) continue;
        p->disconnect(this);
        p->setParent(nullptr);
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    }
}

void InfoDokument::setOeffner(QString programm, QStringList vorher) {
    programm_ = std::move(programm);
    vorher_ = std::move(vorher);
}

bool InfoDokument::lesbar() const {
    const QFileInfo info(pfad_);
    if (!info.isFile() || !info.isReadable()) return false;
    QFile probe(pfad_);
    return probe.open(QIODevice::ReadOnly);
}

bool InfoDokument::oeffnen() {
    if (!lesbar()) return false;
    const QFileInfo info(pfad_);

    auto* p = new QProcess(this);
    p->setProgram(programm_);
    p->setArguments(QStringList(vorher_) << info.absoluteFilePath());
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
        if ((st != QProcess::NormalExit || code != 0) && spaeterFehler_) spaeterFehler_();
    });
    return true;
}

}  // namespace zorbu::window
