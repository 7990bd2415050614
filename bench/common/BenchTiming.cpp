/*
 * Times work in milliseconds with QElapsedTimer and reduces repeated samples to their median.
 */
#include "BenchTiming.h"

#include <algorithm>

double Elapsed(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

double Timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return Elapsed(timer);
}

double Median(QList<double> samples) {
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype n = samples.size();
    // With an even count, the two middle samples are averaged: 1, 2, 4, 9 gives 3.
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}
