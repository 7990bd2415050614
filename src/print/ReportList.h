#pragma once
// What the patient report prints: the number of copies, the chosen composed
// texts of each part (a list per part, its tag the texts' Type), the risk
// factor the progress chart follows, which parts are included and, for each,
// whether it takes every composed text of its type or only its list. The
// print dialog edits it; it lives in the per-user settings under "Print".

#include "TvIntegerList.h"

#include <QStringList>
#include <cstdint>

class TBvSettings;

// Bits of Include and Use; Use has no bit 0.
enum TReportPart : int {
    rpMemo = 0,
    rpBegin = 1,
    rpIntervention = 2,
    rpEnd = 3,
    rpBar = 4,
    rpPie = 5,
    rpProgress = 6,
    rpOverview = 7,
};

// The printer's paper bins the dialog offers, by the index it stores.
const QStringList& PaperSourceNames();

class TReportList {
public:
    int Copies = 1;
    // In the order they are stored.
    TIntegerList Begin{10};
    TIntegerList Examination{-1};
    TIntegerList Bar{20};
    TIntegerList Pie{21};
    TIntegerList Progress{22};
    TIntegerList Intervention{2};
    TIntegerList End{11};
    TIntegerList Overview{12};
    int ProgressRisk = 0;
    uint8_t Include = 0;
    uint8_t Use = 0;
    // An index of PaperSourceNames.
    int PaperSource = 0;

    // A bit above 7 (or below 0) reads as clear and is never set.
    bool Included(int bit) const;
    bool UsesAll(int bit) const;
    void SetIncluded(int bit, bool on);
    void SetUsesAll(int bit, bool on);

    // The eight lists in stored order, and their key names ("Begin", ...).
    static const QStringList& ListNames();
    TIntegerList& List(int index);
    const TIntegerList& List(int index) const;
    // The list of an Include bit (Begin for rpBegin, ...); none for rpMemo.
    TIntegerList* PartList(int bit);
    const TIntegerList* PartList(int bit) const;

    // From the per-user key "Print": a missing Include or Use reads as 0,
    // each list as its ITEM_0, ITEM_1, ... up to the first missing number,
    // a paper source outside the list as automatic (0).
    void Load(const TBvSettings& settings);
    // Replaces the per-user key "Print" with everything below it.
    void Save(const TBvSettings& settings) const;

    bool operator==(const TReportList&) const = default;
};
