#pragma once
// Helpers the work window's source files share (TvWorkFM.h names them;
// WorkDBEdit.cpp, the field edit, is one of them) and the print dialog uses;
// those of the window's own files alone are in TvWorkFM_p.h.

#include "DateTime.h"

#include <QString>
#include <functional>

namespace WorkForm {
// The text in the current language.
QString Tr(const QString& text);
// Runs an operation of the user's: its error is shown as the event loop
// shows one, a silent abort shows nothing. True when it went through.
bool Guarded(const std::function<void()>& operation);
// The same day a hundred years earlier, at the same time of day.
TDateTime CenturyEarlier(TDateTime value);
// The digits of a typed text (a date typed with or without its separators).
QString DigitsOf(const QString& text);
} // namespace WorkForm
