#pragma once
// Helpers the work window's own files share and nobody else needs: the
// hints of its actions, kept as "short|long" and shown in parts.

#include <QString>

namespace WorkForm {
inline const QString LaterHint = QStringLiteral("Available in a later version");

inline QString LongHint(const QString& hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
inline QString ShortHint(const QString& hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}
} // namespace WorkForm
