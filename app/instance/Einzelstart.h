#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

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
//
// Where no private runtime directory can be had (or the lock cannot be made there), the
// lock goes beside the settings file instead, so that two copies never both write it; the
// socket goes there too when that folder is private, else a later copy just ends.
class Einzelstart : public QObject {
public:
    using Ersatz = std::function<std::optional<std::filesystem::path>()>;

    // ordner: the runtime directory; empty: laufzeitOrdner(). ersatz: the settings file's
    // folder, asked for only when the runtime directory gives no lock.
    explicit Einzelstart(QString ordner = {}, Ersatz ersatz = {});
    ~Einzelstart() override;

    // True when this is the first copy (it now holds the lock), false when another copy
    // runs (and has been asked to come forward where a socket is available). Where no lock
    // can be made anywhere, the program counts as the first copy.
    bool erster();

    // In the first copy: what to do when a later copy knocks. A knock that comes before
    // this is set is kept and handed on when it is set.
    void setVorholen(std::function<void()> vorholen);

    // The paths in use (in the folder erster() chose), for the tests.
    QString sperrPfad() const;
    QString socketPfad() const;
    bool lauscht() const;
    bool klopfenOffen() const { return offen_; }

private:
    enum class Sperre { frei, belegt, fehlt };
    // Tries the lock in `ordner`; on success `ordner` is the folder in use.
    Sperre sperren(const QString& ordner);
    bool socketMoeglich() const;  // in the folder in use
    bool anklopfen();             // false when nobody answered
    void lauschen();
    void verbunden();
    void geklopft();

    QString ordner_;  // the runtime directory, then the folder in use
    Ersatz ersatz_;
    std::unique_ptr<QLockFile> sperre_;
    QLocalServer* server_ = nullptr;
    std::function<void()> vorholen_;
    bool offen_ = false;  // a knock not yet handed on
};

// Brings a window of the running copy to the front: a minimised window is restored, a
// visible one raised and activated; a hidden window stays hidden.
void fensterVorholen(QWidget& fenster);

}  // namespace zorbu::instance
