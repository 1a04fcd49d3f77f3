#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QWidget;

namespace zorbu::instance {

// The name every copy of the game agrees on.
inline constexpr char kName[] = "0CB49894-20260807-QVX-3E58B9D5207C";

// The user's runtime directory ($XDG_RUNTIME_DIR, else Qt's private fallback); empty when
// there is none that belongs to the user alone.
QString laufzeitOrdner();

// The single-instance rule for one user. The first copy holds a lock file in the user's
// runtime directory for its whole run and listens on a local socket beside it; a later copy
// finds the lock taken, asks the first one through the socket to bring its windows to the
// front, and ends without making any window, reading any file or playing any sound.
class Einzelstart : public QObject {
public:
    // ordner: where the lock and the socket go; empty: laufzeitOrdner().
    explicit Einzelstart(QString ordner = {});
    ~Einzelstart() override;

    // True when this is the first copy (it now listens), false when another copy runs and
    // has been asked to come forward. Where no runtime directory can be had, or the lock
    // cannot be made for another reason, the program counts as the first copy.
    bool erster();

    // In the first copy: what to do when a later copy knocks. A knock that comes before
    // this is set is kept and handed on when it is set.
    void setVorholen(std::function<void()> vorholen);

    // The paths in use, for the tests.
    QString sperrPfad() const;
    QString socketPfad() const;
    bool lauscht() const;

private:
    void verbunden();
    void geklopft();

    QString ordner_;
    std::unique_ptr<QLockFile> sperre_;
    QLocalServer* server_ = nullptr;
    std::function<void()> vorholen_;
    bool offen_ = false;  // a knock not yet handed on
};

// Brings a window of the running copy to the front: a minimised window is restored, a
// visible one raised and activated; a hidden window stays hidden.
void fensterVorholen(QWidget& fenster);

}  // namespace zorbu::instance
