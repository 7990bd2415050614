/*
 * Prints each figure as one aligned line with its verdict and records the names of missed targets.
 * Summary counts the figures met and turns any miss into exit status 1. Info and Detail lines
 * never count toward the targets.
 */
#include "BenchReport.h"

#include <cstdio>

void TBenchReport::Figure(const QString& name, const QString& value, const QString& target, bool ok) {
    Line(name, value, target, ok ? "ok" : "MISSED");
    if (!ok)
        FMissed << name;
    ++FFigures;
}

void TBenchReport::Info(const QString& name, const QString& value) { Line(name, value, QStringLiteral("-"), "info"); }

void TBenchReport::Detail(const QString& text) { std::printf("      %s\n", qPrintable(text)); }

// FFigures counts only Figure calls, so a bench with no figures reads 0 of 0 and returns 0.
int TBenchReport::Summary() const {
    std::printf("\nsummary: %lld of %d targets met\n", qlonglong(FFigures - FMissed.size()), FFigures);
    for (const QString& name : FMissed)
        std::printf("  missed: %s\n", qPrintable(name));
    return FMissed.isEmpty() ? 0 : 1;
}

void TBenchReport::Line(const QString& name, const QString& value, const QString& target, const char* verdict) const {
    std::printf("%-*s %-*s target %-*s %s\n", FNameWidth, qPrintable(name), FValueWidth, qPrintable(value), FTargetWidth,
                qPrintable(target), verdict);
    // Flushed after every line, so results show while a long bench is still running.
    std::fflush(stdout);
}
