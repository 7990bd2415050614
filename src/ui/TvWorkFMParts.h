#pragma once
// Helpers the work window's source files share (the window's own code is
// split over TvWorkFM.cpp, the archive and identity; TvWorkFMJournal.cpp,
// the journal page's values; TvWorkFMResults.cpp, the result pages).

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
} // namespace WorkForm
