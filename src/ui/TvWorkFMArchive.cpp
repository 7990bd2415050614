// The work window's archive: the patient list and the search page (the
// window itself: TvWorkFM.cpp).

#include "TvWorkFM.h"
#include "TvWorkFMParts.h"

#include "BuildMediatorDM.h"
#include "BvDBGrid.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace WorkForm;

// ---------------------------------------------------------------- archive

void TTvWorkForm::CreateArchive() {
    // MainPageControl, JournalData and MediatorDataModule must already exist. The archive tab
    // holds an inner tab widget with the patient list and the query page.
    ArchiveSheet = new QWidget;
    ArchiveSheet->setObjectName(QStringLiteral("ArchiveSheet"));
    MainPageControl->addTab(ArchiveSheet, QStringLiteral("Archive"));
    auto* archiveLayout = new QVBoxLayout(ArchiveSheet);
    GridPageControl = new QTabWidget(ArchiveSheet);
    GridPageControl->setObjectName(QStringLiteral("GridPageControl"));
    GridPageControl->setDocumentMode(true);
    archiveLayout->addWidget(GridPageControl);

    // The patient grid uses the journal module's own patient source, not a copy, so both show the
    // same patient rows.
    TDataSource* patients = JournalData->PatientSource;

    PatientSheet = new QWidget;
    PatientSheet->setObjectName(QStringLiteral("PatientSheet"));
    GridPageControl->addTab(PatientSheet, QStringLiteral("Patient"));
    auto* patientLayout = new QVBoxLayout(PatientSheet);
    patientLayout->setContentsMargins(0, 0, 0, 0);
    PatientGrid = new TBvDBGrid(PatientSheet);
    PatientGrid->setObjectName(QStringLiteral("PatientGrid"));
    patientLayout->addWidget(PatientGrid);
    PatientGrid->SetDataSource(patients);
    {
        TBvColumn* last = PatientGrid->AddColumn(QStringLiteral("Last name"));
        last->SetTitle(QStringLiteral("Last name"));
        last->SizeWithGrid = true;
        // Sorting by last name breaks ties on first name and then on the patient id, which fixes
        // the order of namesakes.
        last->SetIndexFieldNames(QStringLiteral("Last name;First name;Patient id"));
        TBvColumn* first = PatientGrid->AddColumn(QStringLiteral("First name"));
        first->SetTitle(QStringLiteral("First name"));
        first->SizeWithGrid = true;
        first->SetIndexFieldNames(QStringLiteral("First name;Last name;Patient id"));
        TBvColumn* birth = PatientGrid->AddColumn(QStringLiteral("Birth date"));
        birth->SetTitle(QStringLiteral("Date of birth"));
        // The birth date column sorts through the named index DEFAULT_ORDER instead of a field
        // list.
        birth->SetIndexName(QStringLiteral("DEFAULT_ORDER"));
        birth->SetWidth(Scaled(110));
    }
    PatientGrid->SetRowSelect(true);
    PatientGrid->SetReadOnly(true);
    PatientGrid->AllowSort = true;
    PatientGrid->AllowSearch = true;
    PatientGrid->SortIndicators = siArrow;
    // Choosing and deleting from the list are not the list's business.
    PatientGrid->installEventFilter(this);
    // Throwing EAbort in these hooks stops the grid's own choose and delete.
    PatientGrid->BeforeChoose = [](QObject*) { throw EAbort(); };
    PatientGrid->BeforeDelete = [](QObject*) { throw EAbort(); };

    QuerySheet = new QWidget;
    QuerySheet->setObjectName(QStringLiteral("QuerySheet"));
    GridPageControl->addTab(QuerySheet, QStringLiteral("Query"));
    auto* queryLayout = new QVBoxLayout(QuerySheet);
    queryLayout->setContentsMargins(0, 0, 0, 0);
    QueryPanel = new QWidget(QuerySheet);
    QueryPanel->setObjectName(QStringLiteral("QueryPanel"));
    // PlaceQueryInputs later recomputes this height from the label and edit heights.
    QueryPanel->setMinimumHeight(Scaled(48));
    QueryPanel->installEventFilter(this);
    queryLayout->addWidget(QueryPanel);
    // The labels, edits and check box are parented to QueryPanel with no layout; PlaceQueryInputs
    // moves them over the grid's columns.
    auto label = [this](const QString& name, const QString& caption) {
        auto* l = new QLabel(caption, QueryPanel);
        l->setObjectName(name);
        return l;
    };
    QueryLastNameLabel = label(QStringLiteral("QueryLastNameLabel"), QStringLiteral("Last name"));
    QueryFirstNameLabel = label(QStringLiteral("QueryFirstNameLabel"), QStringLiteral("First name"));
    QueryBirthDateLabel = label(QStringLiteral("QueryBirthDateLabel"), QStringLiteral("Date of birth"));
    QueryExportLabel = label(QStringLiteral("QueryExportLabel"), QStringLiteral("Export"));
    // The export label, the export check box and the export column (see below) are all hidden.
    QueryExportLabel->setVisible(false);
    QueryLastNameEdit = new QLineEdit(QueryPanel);
    QueryLastNameEdit->setObjectName(QStringLiteral("QueryLastNameEdit"));
    QueryFirstNameEdit = new QLineEdit(QueryPanel);
    QueryFirstNameEdit->setObjectName(QStringLiteral("QueryFirstNameEdit"));
    QueryBirthDateEdit = new QLineEdit(QueryPanel);
    QueryBirthDateEdit->setObjectName(QStringLiteral("QueryBirthDateEdit"));
    QueryBirthDateEdit->installEventFilter(this);
    QueryExportCheck = new QCheckBox(QueryPanel);
    QueryExportCheck->setObjectName(QStringLiteral("QueryExportCheck"));
    QueryExportCheck->setVisible(false);
    // Return in any of the three edits starts the search, just as the Search button does.
    for (QLineEdit* edit : {QueryLastNameEdit, QueryFirstNameEdit, QueryBirthDateEdit})
        connect(edit, &QLineEdit::returnPressed, this, [this] { Search(); });

    // The query is kept apart from the journal's patient table but opens the same database.
    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetDatabaseName(MediatorDataModule->PatientDatabase->DatabaseName());
    SetComponentTag(Query, 1); // opened by the search, not with the window
    QuerySource = new TDataSource(this);
    QuerySource->SetDataSet(Query);
    // A call with no field means the current row changed rather than one field's value, and only
    // then is the journal's patient moved to match.
    QuerySource->OnDataChange = [this](QObject*, TField* field) {
        if (!field)
            QueryScrolled();
    };
    QueryGrid = new TBvDBGrid(QuerySheet);
    QueryGrid->setObjectName(QStringLiteral("QueryGrid"));
    queryLayout->addWidget(QueryGrid, 1);
    QueryGrid->SetDataSource(QuerySource);
    QueryGrid->AddColumn(QStringLiteral("Last name"))->SetTitle(QStringLiteral("Last name"));
    QueryGrid->AddColumn(QStringLiteral("First name"))->SetTitle(QStringLiteral("First name"));
    QueryGrid->AddColumn(QStringLiteral("Birth date"))->SetTitle(QStringLiteral("Date of birth"));
    // The hidden fourth column still takes part in PlaceQueryInputs, which gives a hidden column a
    // width of 80.
    QueryGrid->AddColumn(QStringLiteral("Export"))->SetVisible(false);
    QueryGrid->Column(0)->SizeWithGrid = true;
    QueryGrid->Column(1)->SizeWithGrid = true;
    QueryGrid->SetRowSelect(true);
    QueryGrid->SetMultiSelect(true);
    QueryGrid->SetReadOnly(true);
    QueryGrid->BeforeChoose = [](QObject*) { throw EAbort(); };
    QueryGrid->BeforeDelete = [](QObject*) { throw EAbort(); };
    // Unlike the patient list, the query grid also aborts insertion.
    QueryGrid->BeforeInsert = [](QObject*) { throw EAbort(); };

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(Scaled(8), Scaled(4), Scaled(8), Scaled(6));
    buttons->addStretch(1);
    SearchButton = new QPushButton(QStringLiteral("Search"), QuerySheet);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    SearchButton->setDefault(true);
    AdvancedButton = new QPushButton(QStringLiteral("Advanced"), QuerySheet);
    AdvancedButton->setObjectName(QStringLiteral("AdvancedButton"));
    // The Advanced button is created but starts both hidden and disabled.
    AdvancedButton->setVisible(false);
    AdvancedButton->setEnabled(false);
    NewSearchButton = new QPushButton(QStringLiteral("New search"), QuerySheet);
    NewSearchButton->setObjectName(QStringLiteral("NewSearchButton"));
    buttons->addWidget(SearchButton);
    buttons->addWidget(AdvancedButton);
    buttons->addWidget(NewSearchButton);
    queryLayout->addLayout(buttons);
    connect(SearchButton, &QPushButton::clicked, this, [this] { Search(); });
    connect(NewSearchButton, &QPushButton::clicked, this, [this] { NewSearch(); });
    QueryGrid->horizontalHeader()->installEventFilter(this);
    // Every column resize moves the inputs so they stay over their columns.
    connect(QueryGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceQueryInputs(); });
}

// ---------------------------------------------------------------- search

void TTvWorkForm::PlaceQueryInputs() {
    // This guard makes calls made before CreateArchive has built the query page do nothing.
    if (!QueryGrid || !QueryPanel)
        return;
    const QList<QLabel*> labels{QueryLastNameLabel, QueryFirstNameLabel, QueryBirthDateLabel, QueryExportLabel};
    const QList<QWidget*> inputs{QueryLastNameEdit, QueryFirstNameEdit, QueryBirthDateEdit, QueryExportCheck};
    const int labelTop = Scaled(4);
    // The inputs sit under the labels: the label height plus 2 scaled pixels, below the label top.
    const int inputTop = labelTop + QueryLastNameLabel->sizeHint().height() + Scaled(2);
    // Over the columns: past the grid's frame and its row indicator, which
    // this grid shows only with a visible row header (the designed 14
    // pixels were the width of such an indicator).
    QHeaderView* rows = QueryGrid->verticalHeader();
    // The horizontal header's scroll offset is subtracted so the inputs move with the columns when
    // the grid scrolls sideways.
    int left = QueryGrid->geometry().left() + QueryGrid->frameWidth() + (rows->isVisible() ? rows->width() : 0) -
               QueryGrid->horizontalHeader()->offset();
    QHeaderView* header = QueryGrid->horizontalHeader();
    // Pair i is the label and input for display column i. If a column is missing or hidden, the
    // pair still gets a width of 80.
    for (int i = 0; i < 4; ++i) {
        const int logical = QueryGrid->Column(i) ? QueryGrid->LogicalOf(i) : -1;
        const int width = logical >= 0 && !header->isSectionHidden(logical) ? header->sectionSize(logical) : 80;
        labels[i]->move(left, labelTop);
        labels[i]->adjustSize();
        // Each input is 2 pixels wider than its column while left advances only width + 1, so
        // neighbours overlap by a pixel. Starting from a left of 0 with widths 150, 150 and 110,
        // the pairs start at 0, 151 and 302, and the export pair starts at 413.
        inputs[i]->setGeometry(left, inputTop, width + 2, inputs[i]->sizeHint().height());
        left += width + 1;
    }
    // The panel is made just tall enough for the labels, the inputs and a scaled margin of 4.
    QueryPanel->setMinimumHeight(inputTop + QueryLastNameEdit->sizeHint().height() + Scaled(4));
}

// Parameters are named P0, P1 and so on after their index in params at the time they are added,
// which is the naming Search uses to set the values.
QString TTvWorkForm::QueryStatement(QVariantList& params) const {
    QStringList conditions;
    auto nameCondition = [&](const QString& field, const QString& typed) {
        if (typed.isEmpty())
            return;
        QString pattern = typed;
        // Only ".." becomes a wildcard: "Jen.." gives "Jen%", while "Jensen" without dots matches
        // only that exact name.
        pattern.replace(QStringLiteral(".."), QStringLiteral("%"));
        const QString name = QStringLiteral("P%1").arg(params.size());
        conditions << QStringLiteral("(Patient.\"%1\" LIKE :%2)").arg(field, name);
        params << pattern;
    };
    nameCondition(QStringLiteral("Last name"), QueryLastNameEdit->text());
    nameCondition(QStringLiteral("First name"), QueryFirstNameEdit->text());

    const QString digits = DigitsOf(QueryBirthDateEdit->text());
    // With fewer than six digits no birth date condition is added; six or seven digits are read
    // with a two-digit year, eight or more with a four-digit year.
    if (digits.size() >= 6) {
        QString order = CountryData->Country->Active()
                            ? CountryData->Country->FieldByName(QStringLiteral("BirthDateFormat"))->AsString().toLower()
                            : QStringLiteral("dd-mm-yy");
        order.remove(QLatin1Char('-'));
        int dayAt = order.indexOf(QLatin1Char('d'));
        int monthAt = order.indexOf(QLatin1Char('m'));
        int yearAt = order.indexOf(QLatin1Char('y'));
        const bool fourDigits = digits.size() >= 8;
        // Day and month take two digits, the year two or four: the positions
        // follow the order of the three parts in the format.
        struct Part { int at; int size; int* start; };
        int dayStart = 0, monthStart = 0, yearStart = 0;
        // For "yyyy-mm-dd" and digits "19800215", the order "yyyymmdd" puts year (size 4) at 0,
        // month at 4 and day at 6, giving 1980, 02 and 15. With "800215" the year takes 2 digits,
        // so month starts at 2 and day at 4.
        QList<Part> parts{{dayAt, 2, &dayStart}, {monthAt, 2, &monthStart}, {yearAt, fourDigits ? 4 : 2, &yearStart}};
        std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.at < b.at; });
        int position = 0;
        for (Part& part : parts) {
            *part.start = position;
            position += part.size;
        }
        // A part that is not a number becomes 0, which yields an invalid date below.
        const int day = StrToIntDef(digits.mid(dayStart, 2), 0);
        const int month = StrToIntDef(digits.mid(monthStart, 2), 0);
        const int year = StrToIntDef(digits.mid(yearStart, fourDigits ? 4 : 2), 0);
        QList<int> years;
        if (fourDigits)
            years << year;
        else
            years << 1900 + year << 2000 + year;
        QStringList terms;
        for (int y : years) {
            TDateTime date = 0;
            // A date that cannot exist finds nobody instead of failing the search.
            const bool valid = TryEncodeDate(y, month, day, date);
            const QString name = QStringLiteral("P%1").arg(params.size());
            terms << QStringLiteral("(Patient.\"Birth date\" = :%1)").arg(name);
            params << (valid ? QVariant(date) : QVariant(-1.0));
        }
        // A single term stands on its own; two terms are joined with OR inside parentheses, so the
        // AND that combines the conditions cannot split them.
        conditions << (terms.size() == 1 ? terms[0] : QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")"));
    }
    if (QueryExportCheck->isChecked())
        conditions << QStringLiteral("(Patient.\"Export\" = True)");
    // With no condition at all, the statement is empty and Search returns with the query still
    // closed.
    if (conditions.isEmpty())
        return QString();
    // The lines are joined with newlines because Search splits on newlines into the SQL lines.
    return QStringList{QStringLiteral("SELECT Patient.\"Patient ID\", Patient.\"Last name\", Patient.\"First name\", "
                                      "Patient.\"Birth date\", Patient.\"Export\""),
                       QStringLiteral(" FROM Patient"), QStringLiteral("WHERE ("),
                       conditions.join(QStringLiteral(" AND ")), QStringLiteral(")")}
        .join(QLatin1Char('\n'));
}

void TTvWorkForm::Search() {
    // Closing the query first keeps an empty or failed search from leaving the old hits on screen.
    Query->Close();
    QVariantList params;
    const QString statement = QueryStatement(params);
    const QString howTo = Tr(QStringLiteral("Search with the start of a name and \"..\" for the rest: \"Jen..\" finds "
                                            "Jensen and Jenny, \"..sen\" finds Jensen and Hansen."));
    if (statement.isEmpty())
        return;
    Query->SetSQL(statement.split(QLatin1Char('\n')));
    for (int i = 0; i < params.size(); ++i)
        Query->ParamByName(QStringLiteral("P%1").arg(i)).SetValue(params[i]);
    bool ok = false;
    {
        // While the query opens, FQueryMoving makes QueryScrolled return early. The rollback
        // resets the flag when the block ends, even if Open throws.
        const QScopedValueRollback moving(FQueryMoving, true);
        ok = Guarded([this] {
            Query->Open();
            if (TField* birth = Query->FindField(QStringLiteral("Birth date")))
                birth->SetDisplayLabel(Tr(QStringLiteral("Date of birth")));
        });
    }
    // On failure the query is closed. On success QueryScrolled, which was suppressed during the
    // open, now moves the journal to the first hit.
    if (!ok)
        Query->Close();
    else
        QueryScrolled();
    // The inputs are placed again, because opening the query may change the columns.
    PlaceQueryInputs();
    if (ok && Query->IsEmpty())
        ShowInfo(Tr(QStringLiteral("No patient matches the search.")) + QStringLiteral("\n\n") + howTo);
}

// The query is not closed here; only the inputs are cleared, and focus goes back to the last name
// edit.
void TTvWorkForm::NewSearch() {
    QueryLastNameEdit->clear();
    QueryFirstNameEdit->clear();
    QueryBirthDateEdit->clear();
    QueryExportCheck->setChecked(false);
    QueryLastNameEdit->setFocus();
}

void TTvWorkForm::QueryScrolled() {
    // The journal is not moved while the query opens, while it is closed, or when it has no rows.
    if (FQueryMoving || !Query->Active() || Query->IsEmpty())
        return;
    const int id = Query->FieldByName(QStringLiteral("Patient ID"))->AsInteger();
    TDataSet* patient = JournalData->Patient;
    // If the hit is already the journal's patient, nothing is posted or located.
    if (patient->FieldByName(QStringLiteral("Patient id"))->AsInteger() == id)
        return;
    Guarded([&] {
        // Pending patient edits are posted before the patient table moves to the hit's id.
        PostIfEditing(patient);
        patient->Locate(QStringLiteral("Patient id"), id);
    });
}
