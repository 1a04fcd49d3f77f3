// Little-endian field readers for checking generated files.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zorbu::assets {

// Little-endian fields read from generated files; 0 where the field lies outside the data.
inline quint32 le32(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 4 > d.size()) return 0;
    auto byte = [&](qsizetype i) { return static_cast<quint32>(static_cast<quint8>(d[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

inline quint16 le16(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 2 > d.size()) return 0;
    return static_cast<quint16>(static_cast<quint8>(d[at]) | static_cast<quint8>(d[at + 1]) << 8);
}

}  // namespace zorbu::assets
