// Opens the info document with the desktop's default viewer.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace zorbu::window {

// Opens the info document with the desktop's default viewer (xdg-open, run directly with an
// argument list, never through a shell). The call answers at once: false when the file is
// missing or unreadable or the opener cannot be started. The opener's verdict comes later;
// when it reports failure (a non-zero exit, a crash) `lateFailure` runs, so the caller can
// treat it like an immediate failure without the game waiting for the viewer.
class InfoOpener : public QObject {
public:
    explicit InfoOpener(QString path, QObject* parent = nullptr);
    ~InfoOpener() override;

    bool open();
    // The document is there and can be read (what open checks first).
    bool readable() const;
    const QString& path() const { return path_; }

    void setLateFailure(std::function<void()> f) { lateFailure_ = std::move(f); }
    // The opener program and the arguments before the path (tests put a stand-in here).
    void setOpener(QString program, QStringList argsBefore = {});

private:
    QString path_;
    QString program_ = QStringLiteral("xdg-open");
    QStringList argsBefore_;
    std::function<void()> lateFailure_;
};

}  // namespace zorbu::window
