/*
 * Implements the "Choose texts" dialog, which edits the list of composed texts that one part of
 * the report prints. Load reads the country's compose table, keeps the records of the country and,
 * where the list has a type tag, of that type. It puts those already on the list into PrintList in
 * the list's order and the rest into the sorted AvailableList. The arrow buttons move items
 * between the two boxes. ChooseTexts runs Load, shows the dialog modally and, only when it returns
 * Accepted, replaces the caller's list with Chosen, which reads the ids back from PrintList.
 */
#include "TvWorkPrintSelectFM.h"

#include "DataSet.h"
#include "MorlenTables.h"
#include "TvWorkCountryDM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each item carries its compose id under this role, so ids can be read back whatever the shown
// name or sorting.
constexpr int IdRole = Qt::UserRole;

QListWidgetItem* NewEntry(const QString& name, int id) {
    auto* item = new QListWidgetItem(name);
    item->setData(IdRole, id);
    return item;
}
} // namespace

TTvWorkPrintSelectForm::TTvWorkPrintSelectForm(TTvWorkCountryDataModule* country, QWidget* parent)
    : TBuildForm(parent), FCountry(country) {
    setObjectName(QStringLiteral("TvWorkPrintSelectForm"));
    setWindowTitle(QStringLiteral("Choose texts"));
    auto* grid = new QGridLayout(this);
    auto* availableLabel = new QLabel(QStringLiteral("Available texts"), this);
    auto* printLabel = new QLabel(QStringLiteral("Print texts"), this);
    AvailableList = new QListWidget(this);
    AvailableList->setObjectName(QStringLiteral("AvailableList"));
    AvailableList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AvailableList->setSortingEnabled(true);
    PrintList = new QListWidget(this);
    PrintList->setObjectName(QStringLiteral("PrintList"));
    PrintList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    availableLabel->setBuddy(AvailableList);
    printLabel->setBuddy(PrintList);
    // The buttons are not auto-default, so Enter goes to OK, the one default button, whichever
    // button has focus.
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    AddButton = button("AddButton", ">");
    AddAllButton = button("AddAllButton", ">>");
    RemoveButton = button("RemoveButton", "<");
    RemoveAllButton = button("RemoveAllButton", "<<");
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {AddButton, AddAllButton, RemoveButton, RemoveAllButton})
        moves->addWidget(b);
    moves->addStretch();
    OkButton = button("OkButton", "OK");
    OkButton->setDefault(true);
    CancelButton = button("CancelButton", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(printLabel, 0, 2);
    grid->addWidget(AvailableList, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(PrintList, 1, 2);
    grid->addLayout(buttons, 2, 0, 1, 3);
    resize(560, 340);

    connect(AddButton, &QPushButton::clicked, this, [this] { MoveSelected(AvailableList, PrintList); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { MoveSelected(PrintList, AvailableList); });
    connect(AddAllButton, &QPushButton::clicked, this, [this] { MoveAll(AvailableList, PrintList); });
    connect(RemoveAllButton, &QPushButton::clicked, this, [this] { MoveAll(PrintList, AvailableList); });
    // ChooseTexts copies the result back only when exec returns QDialog::Accepted; Cancel and
    // closing the window leave the caller's list unchanged.
    connect(OkButton, &QPushButton::clicked, this, [this] { SetModalResult(QDialog::Accepted); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Keeps the list in FCopy so Chosen can give its result the same Tag. An id listed twice shows
// twice in PrintList; an id with no name among the country's texts is dropped, so OK also removes
// it from the list.
void TTvWorkPrintSelectForm::Load(const TIntegerList& list) {
    FCopy = list;
    AvailableList->clear();
    PrintList->clear();
    // The country's composed texts of the list's type, by id.
    QHash<int, QString> names;
    QVector<int> order;
    TMlComposeTable* compose = FCountry->Compose;
    const int country = FCountry->CountryId();
    // With the filter off, every record is walked, and the country and type are checked by hand
    // below. A Tag of 0 or less takes texts of every type.
    compose->SetFiltered(false);
    for (int i = 0; i < compose->RecordCount(); ++i)
        compose->WithRecord(i, [&] {
            if (compose->FieldByName(QStringLiteral("Country id"))->AsInteger() != country)
                return;
            if (list.Tag() > 0 && compose->FieldByName(QStringLiteral("Type"))->AsInteger() != list.Tag())
                return;
            const int id = compose->FieldByName(QStringLiteral("Compose id"))->AsInteger();
            names.insert(id, compose->FieldByName(QStringLiteral("Name"))->AsString());
            order << id;
        });
    // Ids arrive in table order, but AvailableList sorts them by name on insertion.
    for (int id : order)
        if (list.IndexOf(id) < 0)
            AvailableList->addItem(NewEntry(names.value(id), id));
    // Walks the list itself, so PrintList shows the current print order.
    for (int i = 0; i < list.Count(); ++i)
        if (names.contains(list[i]))
            PrintList->addItem(NewEntry(names.value(list[i]), list[i]));
    UpdateButtons();
}

// The result holds exactly the ids in PrintList, top to bottom, under the original Tag.
TIntegerList TTvWorkPrintSelectForm::Chosen() const {
    TIntegerList chosen(FCopy.Tag());
    for (int i = 0; i < PrintList->count(); ++i)
        chosen.Add(PrintList->item(i)->data(IdRole).toInt());
    return chosen;
}

bool TTvWorkPrintSelectForm::ChooseTexts(TIntegerList& list) {
    Load(list);
    if (exec() != QDialog::Accepted)
        return false;
    list = Chosen();
    return true;
}

// Walking from the bottom keeps the row numbers still to visit valid while items are taken. It
// also appends them in reverse: selected rows 1 and 3 arrive as row 3, then row 1. AvailableList
// re-sorts what it receives.
void TTvWorkPrintSelectForm::MoveSelected(QListWidget* from, QListWidget* to) {
    // From the last selected one upwards, each to the end of the other box.
    int first = -1;
    for (int row = from->count() - 1; row >= 0; --row) {
        if (!from->item(row)->isSelected())
            continue;
        to->addItem(from->takeItem(row));
        first = row;
    }
    if (first < 0)
        return;
    from->setFocus();
    from->clearSelection();
    // Reselects near the lowest moved row, clamped to the box's new end. With five rows and rows 3
    // and 4 moved, three rows remain, so row min(3, 2) = 2 is selected.
    if (from->count() > 0) {
        const int row = std::min(first, from->count() - 1);
        from->setCurrentRow(row);
        from->item(row)->setSelected(true);
    }
    UpdateButtons();
}

// Taking row 0 each time keeps the source order in the target.
void TTvWorkPrintSelectForm::MoveAll(QListWidget* from, QListWidget* to) {
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
    from->setFocus();
    UpdateButtons();
}

// Enabling depends only on whether a box has items, not on a selection; MoveSelected returns early
// when nothing is selected.
void TTvWorkPrintSelectForm::UpdateButtons() {
    AddButton->setEnabled(AvailableList->count() > 0);
    AddAllButton->setEnabled(AvailableList->count() > 0);
    RemoveButton->setEnabled(PrintList->count() > 0);
    RemoveAllButton->setEnabled(PrintList->count() > 0);
}
