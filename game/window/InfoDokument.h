#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace zorbu::window {

// Opens the info document with the desktop's default viewer (xdg-open, run directly with an
// argument list, never through a shell). The call answers at once: false when the file is
// missing or unreadable or the opener cannot be started. The opener's verdict comes later;
// when it reports failure (a non-zero exit, a crash) `spaeterFehler` runs, so the caller can
// treat it like an immediate failure without the game waiting for the viewer.
class InfoDokument : public QObject {
public:
    explicit InfoDokument(QString pfad, QObject* parent = nullptr);
    ~InfoDokument() override;

    bool oeffnen();
    // The document is there and can be read (what oeffnen checks first).
    bool lesbar() const;
    const QString& pfad() const { return pfad_; }

    void setSpaeterFehler(std::function<void()> f) { spaeterFehler_ = std::move(f); }
    // The opener program and the arguments before the path (tests put a stand-in here).
    void setOeffner(QString programm, QStringList vorher = {});

private:
    QString pfad_;
    QString programm_ = QStringLiteral("xdg-open");
    QStringList vorher_;
    std::function<void()> spaeterFehler_;
};

}  // namespace zorbu::window
