#pragma once
// The benches' clock: milliseconds of a timer or of a piece of work, and the
// median of samples (the machine is shared: single runs wander).

#include <QElapsedTimer>
#include <QList>
#include <functional>

double Elapsed(const QElapsedTimer& timer);
double Timed(const std::function<void()>& work);
// 0 for no samples.
double Median(QList<double> samples);
