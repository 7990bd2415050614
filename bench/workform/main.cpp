// The program's work window on a practice's patient database (100 000
// patients, 2.5 examinations each on average with their values, a few drug
// links), started as the program starts it and used as a user does, with
// bare QSqlQuery statements reading the same rows in the same run as the
// baseline (printed as a ratio, for information):
//   1. start-up: the mediator and its databases, the material module, the
//      window, shown on the patient list with its first page painted;
//   2. sorting the list by a click on the header of the first name, the
//      birth date and the last name, each until the list has repainted;
//   3. a search on the search page: a last name with ".." and a birth date
//      typed, the Search button clicked, until the result grid has painted;
//      then the start of the commonest name alone, which finds thousands;
//   4. moving to another patient in the list (the Down key, a click on a
//      row), until the journal's data of that patient are loaded and the
//      list has repainted.
// Peak resident memory is printed for information. Every figure stands
// beside its target; a missed target, or a step that goes wrong, makes the
// exit code 1.

#include "BenchTiming.h"
#include "PeakMemory.h"
#include "PracticeDatabase.h"
#include "UserFolders.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BuildServices.h"
#include "BuildSplashFM.h"
#include "BvAdjustGrid.h"
#include "BvDBGrid.h"
#include "DBTables.h"
#include "Edition.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "MorlenSettings.h"
#include "TableStore.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkFM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkMaterialDM.h"

#include <QAbstractButton>
#include <QChartView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Targets in milliseconds.
constexpr double StartMsTarget = 2000;
constexpr double SortMsTarget = 200;
constexpr double SearchMsTarget = 200;
constexpr double MoveMsTarget = 50;
// The journal page: a value typed, to the bars painted again; another
// patient, to its bars painted.
constexpr double TypedMsTarget = 30;
constexpr double JournalMoveMsTarget = 50;
constexpr int TypedValues = 20;
constexpr int JournalMoves = 20;

constexpr int SortRounds = 5;
constexpr int Searches = 5;
constexpr int KeyMoves = 15;
constexpr int ClickMoves = 5;

// The search as a user types it: the start of a last name with the
// wildcard, and the birth date of one who carries it.
const QString SearchLastName = QStringLiteral("Sør..");
const QString SearchNameLike = QStringLiteral("Sør%");
// The start of the most common name alone: a search of many rows.
const QString CommonNameStart = CommonLastName.left(3) + QStringLiteral("..");

class TReport {
public:
    void Figure(const QString& name, double ms, double target, double baseMs = -1) {
        const bool ok = ms <= target;
        std::printf("%-44s %9.1f ms  target <= %5.0f ms  %s", qPrintable(name), ms, target, ok ? "ok" : "MISSED");
        if (baseMs > 0)
            std::printf("   %6.1f x baseline (%.2f ms)", ms / baseMs, baseMs);
        std::printf("\n");
        std::fflush(stdout);
        if (!ok)
            FMissed << name;
        ++FFigures;
    }
    void Info(const QString& name, const QString& value) {
        std::printf("  %-42s %s\n", qPrintable(name), qPrintable(value));
        std::fflush(stdout);
    }
    int Finish() const {
        std::printf("\nsummary: %lld of %d targets met\n", qlonglong(FFigures - FMissed.size()), FFigures);
        for (const QString& m : FMissed)
            std::printf("  missed: %s\n", qPrintable(m));
        return FMissed.isEmpty() ? 0 : 1;
    }

private:
    QStringList FMissed;
    int FFigures = 0;
};

QString Ms(double ms) { return QString::number(ms, 'f', 1) + QStringLiteral(" ms"); }

// ---------------------------------------------------------------- watching the window

// Counts the paint events a widget gets. The filter sees an event before
// the widget handles it, but painting is synchronous: once the event loop
// has returned, the counted paint is done.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget* widget) : FWidget(widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWidget && event->type() == QEvent::Paint)
            ++Count;
        return false;
    }

private:
    QWidget* FWidget;
};

// Lets the window take what it has queued (timers of no delay, layout, the
// repaint the change asked for) until the widget has painted again; a
// widget that was not asked to repaint is made to, so every figure ends
// with the widget painted as the user sees it.
void UntilPainted(QWidget* widget, TPaints& paints, int before, const char* what) {
    QCoreApplication::processEvents();
    if (paints.Count == before)
        widget->repaint();
    if (paints.Count == before)
        throw Exception(QStringLiteral("%1 never painted (is it visible?)").arg(QLatin1String(what)));
}

// The program's errors and questions would wait for a user: each is
// noted (and a modal window closed), and the step that met it fails.
class TUnattended : public QObject {
public:
    TUnattended() {
        TApplication::OnException = [this](const QString& text) { FProblems << QStringLiteral("error shown: ") + text; };
        connect(&FTimer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            QString text = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                text += QStringLiteral(": ") + box->text();
            else if (auto* label = modal->findChild<QLabel*>())
                text += QStringLiteral(": ") + label->text();
            FProblems << QStringLiteral("a window asked the user: ") + text;
            modal->close();
        });
        FTimer.start(100);
    }
    ~TUnattended() override { TApplication::OnException = {}; }
    // Throws the problems met since the last check.
    void Check(const QString& step) {
        if (FProblems.isEmpty())
            return;
        const QString all = FProblems.join(QStringLiteral("; "));
        FProblems.clear();
        throw Exception(step + QStringLiteral(": ") + all);
    }

private:
    QTimer FTimer;
    QStringList FProblems;
};

// ---------------------------------------------------------------- the baseline

// Bare statements on a connection of their own to the same file.
class TBare {
public:
    explicit TBare(const QString& file) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name());
        db.setDatabaseName(file);
        if (!db.open())
            throw Exception(file + QStringLiteral(": ") + db.lastError().text());
    }
    ~TBare() {
        FQueries.clear();
        QSqlDatabase::database(Name(), false).close();
        QSqlDatabase::removeDatabase(Name());
    }

    // Every row of the statement, each value read; the rows' first values.
    QVariantList Read(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery& q = Prepared(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        if (!q.exec())
            throw Exception(QStringLiteral("baseline: ") + q.lastError().text());
        QVariantList first;
        const int columns = q.record().count();
        QVariant value;
        while (q.next()) {
            first << q.value(0);
            for (int c = 1; c < columns; ++c)
                value = q.value(c);
        }
        q.finish();
        return first;
    }
    // A statement with named parameters, as the window's search makes it.
    int ReadNamed(const QString& sql, const QVariantList& params) {
        QSqlQuery& q = Prepared(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(QStringLiteral(":P%1").arg(i), params[i]);
        if (!q.exec())
            throw Exception(QStringLiteral("baseline search: ") + q.lastError().text());
        int rows = 0;
        const int columns = q.record().count();
        QVariant value;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                value = q.value(c);
            ++rows;
        }
        q.finish();
        return rows;
    }

    // What a list sorted by `order` needs at the least: the patients'
    // identities in that order, then the shown page's rows.
    QVariantList SortedPage(const QString& order, int pageRows) {
        const QVariantList ids = Read(QStringLiteral("SELECT \"Patient id\" FROM Patient ORDER BY %1").arg(order));
        QStringList marks;
        for (int i = 0; i < qMin(pageRows, int(ids.size())); ++i)
            marks << ids[i].toString();
        Read(QStringLiteral("SELECT \"Patient id\", \"Last name\", \"First name\", \"Birth date\" FROM Patient "
                            "WHERE \"Patient id\" IN (%1)").arg(marks.join(QLatin1Char(','))));
        return ids;
    }

    // What the journal shows of a patient: the patient, the examinations,
    // the base values, every examination's values, the last one's drugs.
    int ReadPatient(int patient) {
        Read(QStringLiteral("SELECT * FROM Patient WHERE \"Patient id\" = ?"), {patient});
        const QVariantList journals =
            Read(QStringLiteral("SELECT \"Journal id\", * FROM Journal WHERE \"Patient id\" = ? "
                                "ORDER BY \"Patient id\", Date, \"Journal id\""), {patient});
        Read(QStringLiteral("SELECT * FROM Base WHERE \"Patient id\" = ? ORDER BY \"Patient id\", \"Risk id\""), {patient});
        for (const QVariant& journal : journals)
            Read(QStringLiteral("SELECT * FROM Exam WHERE \"Journal id\" = ? ORDER BY \"Journal id\", \"Risk id\""),
                 {journal});
        return int(journals.size());
    }

private:
    static QString Name() { return QStringLiteral("bench-workform-bare"); }
    QSqlQuery& Prepared(const QString& sql) {
        auto it = FQueries.find(sql);
        if (it == FQueries.end()) {
            QSqlQuery q(QSqlDatabase::database(Name(), false));
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                throw Exception(QStringLiteral("baseline: ") + q.lastError().text() + QStringLiteral(" in ") + sql);
            it = FQueries.insert(sql, q);
        }
        return *it;
    }
    QHash<QString, QSqlQuery> FQueries;
};

// ---------------------------------------------------------------- the program

// The program's modules and window, made as its main function makes them.
struct TProgram {
    std::unique_ptr<TMediatorDataModule> Mediator;
    std::unique_ptr<TTvWorkMaterialDataModule> Material;
    TFormPtr<TTvWorkForm> Window;
    // The start's parts and their times.
    QList<QPair<QString, double>> Parts;

    void Start() {
        QElapsedTimer step;
        step.start();
        Mediator = std::make_unique<TMediatorDataModule>();
        Mediator->ConnectDatabases(ApplicationAliasName, true);
        FormatSettings().ShortDateFormat = QStringLiteral("DD\\MM\\YY");
        const double mediatorMs = Elapsed(step);
        step.restart();
        Material = std::make_unique<TTvWorkMaterialDataModule>();
        Material->CreateModules();
        const double materialMs = Elapsed(step);
        step.restart();
        Window.reset(CreateForm<TTvWorkForm>(Material.get()));
        QPointer<TTvWorkForm> mainForm(Window.get());
        BuildServices().MainForm = [mainForm]() -> QWidget* { return mainForm.data(); };
        const double windowMs = Elapsed(step);
        step.restart();
        TPaints paints(Window->PatientGrid->viewport());
        Window->show();
        UntilPainted(Window->PatientGrid->viewport(), paints, 0, "the patient list");
        const double showMs = Elapsed(step);
        Parts = {{QStringLiteral("mediator, both databases connected"), mediatorMs},
                 {QStringLiteral("material module and its modules"), materialMs},
                 {QStringLiteral("work window made"), windowMs},
                 {QStringLiteral("shown, patient list painted"), showMs}};
    }
    void Stop() {
        BuildServices().MainForm = nullptr;
        Window.reset();
        Material.reset();
        Mediator.reset();
    }
};

TBvDBGrid* List(TProgram& program) { return program.Window->PatientGrid; }

// The text the list shows in a column of a row.
QString Shown(TBvDBGrid* grid, int row, int column) {
    return grid->model()->index(row, grid->LogicalOf(column)).data().toString();
}

void Require(bool ok, const QString& what) {
    if (!ok)
        throw Exception(what);
}

// The rows of the list's first page.
int PageRows(TBvDBGrid* grid) {
    return grid->viewport()->height() / qMax(1, grid->verticalHeader()->defaultSectionSize()) + 1;
}

// A click on the header of the list's column, as a user sorts it.
void ClickHeader(TBvDBGrid* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    const int logical = grid->LogicalOf(column);
    const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The digits of a date as the country's birth-date format orders them.
QString DateDigits(const QString& format, TDateTime date) {
    int year, month, day;
    DecodeDate(date, year, month, day);
    QString text = format.toLower();
    text.replace(QStringLiteral("yyyy"), QString::asprintf("%04d", year));
    text.replace(QStringLiteral("yy"), QString::asprintf("%02d", year % 100));
    text.replace(QStringLiteral("mm"), QString::asprintf("%02d", month));
    text.replace(QStringLiteral("dd"), QString::asprintf("%02d", day));
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

QString DigitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    PointUserFoldersInto(home.path());
    TApplication app(argc, argv);
    TApplication::setOrganizationName(QStringLiteral("Brovik"));
    TApplication::setApplicationName(QStringLiteral("Tavlo"));
    TReport report;
    QString step = QStringLiteral("preparing");
    try {
        InitCorePictures();
        ProvisionEdition();
        SetApplicationTitle(QString());
        TUnattended unattended;

        // The practice, where the program's default aliases look for it.
        const TPracticeDatabase practice = PracticeDatabase();
        if (practice.BuildMs > 0)
            std::printf("practice made in %.1f s (not counted)\n", practice.BuildMs / 1000);
        const QString patientFile = Session().AliasFileName(PatientAliasName);
        const double copyMs = Timed([&] {
            CopyPracticeDatabase(practice, patientFile, Session().AliasFileName(ApplicationAliasName));
        });
        std::printf("practice %s (%d patients), copied in %.0f ms (not counted)\n\n", qPrintable(practice.PatientFile),
                    PracticePatients, copyMs);
        // The user left the program on the patient list last time.
        BuildSettings()->SetLastActivePage(0);
        TBare bare(patientFile);

        // 1. Start-up.
        step = QStringLiteral("start-up");
        TProgram program;
        const double startMs = Timed([&] { program.Start(); });
        unattended.Check(step);
        TTvWorkForm* window = program.Window.get();
        TBvDBGrid* list = List(program);
        TTvWorkJournalDataModule* journal = program.Material->WorkJournal();
        Require(window->ActivePageCode() == 0, QStringLiteral("the window did not open on the patient list (page %1)")
                                                   .arg(window->ActivePageCode()));
        Require(list->model()->rowCount() == PracticePatients,
                QStringLiteral("the list shows %1 patients").arg(list->model()->rowCount()));
        const int pageRows = PageRows(list);
        const QString nameOrder = QStringLiteral("\"Last name\", \"First name\", \"Patient id\"");
        const double startBase = Timed([&] { bare.SortedPage(nameOrder, pageRows); });
        const QVariantList byName = bare.SortedPage(nameOrder, pageRows);
        const QString firstLast = bare.Read(QStringLiteral("SELECT \"Last name\" FROM Patient WHERE \"Patient id\" = ?"),
                                            {byName.value(0)}).value(0).toString();
        Require(list->SortColumn() == 0 && Shown(list, 0, 0) == firstLast,
                QStringLiteral("the list is not sorted by last name (first row %1, expected %2)")
                    .arg(Shown(list, 0, 0), firstLast));
        report.Figure(QStringLiteral("start-up to the painted patient list"), startMs, StartMsTarget, startBase);
        for (const auto& [part, ms] : program.Parts)
            report.Info(part, Ms(ms));

        // 2. Sorting by a click on a column's header.
        step = QStringLiteral("sorting");
        struct TSort {
            int Column;
            QString Name, Order;
            QList<double> Ms, Base;
            QString FirstLast, FirstFirst; // the names of the order's first patient
        };
        TSort sorts[] = {
            {1, QStringLiteral("first name"), QStringLiteral("\"First name\", \"Last name\", \"Patient id\""), {}, {}, {}, {}},
            {2, QStringLiteral("birth date"), QStringLiteral("\"Birth date\", \"Sequence id\""), {}, {}, {}, {}},
            {0, QStringLiteral("last name"), nameOrder, {}, {}, {}, {}},
        };
        for (TSort& sort : sorts) {
            const QVariant first = bare.SortedPage(sort.Order, pageRows).value(0);
            sort.FirstLast = bare.Read(QStringLiteral("SELECT \"Last name\" FROM Patient WHERE \"Patient id\" = ?"), {first})
                                 .value(0).toString();
            sort.FirstFirst = bare.Read(QStringLiteral("SELECT \"First name\" FROM Patient WHERE \"Patient id\" = ?"), {first})
                                  .value(0).toString();
        }
        TPaints listPaints(list->viewport());
        for (int round = 0; round < SortRounds; ++round)
            for (TSort& sort : sorts) {
                const int before = listPaints.Count;
                sort.Ms << Timed([&] {
                    ClickHeader(list, sort.Column);
                    UntilPainted(list->viewport(), listPaints, before, "the patient list");
                });
                unattended.Check(step + QStringLiteral(" by ") + sort.Name);
                Require(list->SortColumn() == sort.Column,
                        QStringLiteral("a click on the %1 header left the list sorted by column %2")
                            .arg(sort.Name).arg(list->SortColumn()));
                Require(list->currentIndex().row() >= 0, QStringLiteral("no current row after sorting"));
                Require(Shown(list, 0, 0) == sort.FirstLast && Shown(list, 0, 1) == sort.FirstFirst,
                        QStringLiteral("sorted by %1, the list starts with %2 %3, the baseline with %4 %5")
                            .arg(sort.Name, Shown(list, 0, 1), Shown(list, 0, 0), sort.FirstFirst, sort.FirstLast));
                sort.Base << Timed([&] { bare.SortedPage(sort.Order, pageRows); });
            }
        for (const TSort& sort : sorts)
            report.Figure(QStringLiteral("sort by %1 (header click)").arg(sort.Name), Median(sort.Ms), SortMsTarget,
                          Median(sort.Base));

        // 3. A search on the search page.
        step = QStringLiteral("search");
        window->GridPageControl->setCurrentWidget(window->QuerySheet);
        QCoreApplication::processEvents();
        unattended.Check(step);
        Require(window->ActivePageCode() == 1, QStringLiteral("the search page is not shown"));
        const QVariantList births = bare.Read(QStringLiteral("SELECT \"Birth date\" FROM Patient WHERE \"Last name\" LIKE ? "
                                                             "ORDER BY \"Patient id\""), {SearchNameLike});
        Require(births.size() > 100, QStringLiteral("the practice has too few patients named %1").arg(SearchNameLike));
        const TDateTime birth = births.at(births.size() / 2).toDouble();
        const QString format = window->CountryData->Country->FieldByName(QStringLiteral("BirthDateFormat"))->AsString();
        const QString typedDate = DateDigits(format.isEmpty() ? QStringLiteral("dd-mm-yy") : format, birth);
        TBvDBGrid* results = window->QueryGrid;
        TPaints resultPaints(results->viewport());
        // Typed as a user types, started with the Search button Searches
        // times; the result grid must show what the baseline finds.
        const auto search = [&](const QString& name, const QString& date, const QString& figure) {
            window->NewSearch();
            QTest::keyClicks(window->QueryLastNameEdit, name);
            window->QueryBirthDateEdit->setFocus();
            QTest::keyClick(window->QueryBirthDateEdit, Qt::Key_Home);
            QTest::keyClicks(window->QueryBirthDateEdit, date);
            Require(window->QueryLastNameEdit->text() == name && DigitsOf(window->QueryBirthDateEdit->text()) == date,
                    QStringLiteral("typing the search gave '%1' and '%2'")
                        .arg(window->QueryLastNameEdit->text(), window->QueryBirthDateEdit->text()));
            QVariantList params;
            const QString statement = window->QueryStatement(params);
            const int expected = bare.ReadNamed(statement, params);
            Require(expected > 0, QStringLiteral("the search finds nobody in the baseline"));
            QList<double> searchMs, searchBase;
            for (int i = 0; i < Searches; ++i) {
                const int before = resultPaints.Count;
                searchMs << Timed([&] {
                    QTest::mouseClick(window->SearchButton, Qt::LeftButton);
                    UntilPainted(results->viewport(), resultPaints, before, "the result grid");
                });
                unattended.Check(step);
                Require(results->model()->rowCount() == expected,
                        QStringLiteral("the search shows %1 rows, the baseline found %2")
                            .arg(results->model()->rowCount())
                            .arg(expected));
                searchBase << Timed([&] { bare.ReadNamed(statement, params); });
            }
            report.Figure(figure, Median(searchMs), SearchMsTarget, Median(searchBase));
            report.Info(QStringLiteral("typed"), QStringLiteral("'%1', '%2': %3 found").arg(name, date).arg(expected));
        };
        search(SearchLastName, typedDate, QStringLiteral("search (name with .. and birth date)"));
        search(CommonNameStart, QString(), QStringLiteral("search (name with .. only)"));

        // 4. Moving to another patient in the list.
        step = QStringLiteral("moving");
        window->GridPageControl->setCurrentWidget(window->PatientSheet);
        QCoreApplication::processEvents();
        unattended.Check(step);
        list->setFocus();
        journal->Patient->First();
        QCoreApplication::processEvents();
        QList<double> moveMs, moveBase;
        const auto move = [&](const std::function<void()>& act) {
            const int from = journal->Patient->FieldByName(QStringLiteral("Patient id"))->AsInteger();
            const int before = listPaints.Count;
            moveMs << Timed([&] {
                act();
                UntilPainted(list->viewport(), listPaints, before, "the patient list");
            });
            unattended.Check(step);
            const int to = journal->Patient->FieldByName(QStringLiteral("Patient id"))->AsInteger();
            Require(to != from, QStringLiteral("the list stayed on patient %1").arg(from));
            int examinations = 0;
            moveBase << Timed([&] { examinations = bare.ReadPatient(to); });
            Require(journal->Journal->RecordCount() == examinations &&
                        journal->Journal->FieldByName(QStringLiteral("Patient id"))->AsInteger() == to,
                    QStringLiteral("the journal shows %1 examinations of patient %2, patient %3 has %4")
                        .arg(journal->Journal->RecordCount())
                        .arg(journal->Journal->FieldByName(QStringLiteral("Patient id"))->AsInteger())
                        .arg(to)
                        .arg(examinations));
        };
        for (int i = 0; i < KeyMoves; ++i)
            move([&] { QTest::keyClick(list, Qt::Key_Down); });
        for (int i = 0; i < ClickMoves; ++i) {
            const int row = list->currentIndex().row() + (i % 2 ? -3 : 2); // a row further down, then up
            const QRect cell = list->visualRect(list->model()->index(row, list->LogicalOf(0)));
            Require(cell.isValid() && list->viewport()->rect().contains(cell.center()),
                    QStringLiteral("row %1 is not on the page").arg(row));
            move([&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center()); });
        }
        report.Figure(QStringLiteral("move to another patient (journal loaded)"), Median(moveMs), MoveMsTarget,
                      Median(moveBase));
        report.Info(QStringLiteral("slowest move"), Ms(*std::max_element(moveMs.begin(), moveMs.end())));

        // 5. On the journal page, a blood pressure typed and entered, to the
        // bar chart painted with the new risk; the share of each step of the
        // path is timed on its own afterwards.
        step = QStringLiteral("typing a value");
        window->SelectPageCode(2);
        QCoreApplication::processEvents();
        unattended.Check(step);
        // A patient the model can score, so the bars show.
        while ((journal->Journal->IsEmpty() || !window->CalculateData->Calculated) && !journal->Patient->Eof())
            journal->Patient->Next();
        QCoreApplication::processEvents();
        Require(window->MainNotebook->currentWidget() == window->DataChartPage, QStringLiteral("no patient shows bars"));
        TBvPanelCombo* pressure = nullptr;
        for (int i = 0; i < window->ExamGrid->PanelCount() && !pressure; ++i)
            if (window->ExamGrid->PanelValue(i, QStringLiteral("Risk id")).toInt() == 1)
                pressure = window->ExamGrid->Panel(i)->findChild<TBvPanelCombo*>(QStringLiteral("DBExamExamination"));
        Require(pressure, QStringLiteral("the examination has no blood pressure to type"));
        QWidget* bars = window->BarChart->viewport();
        TPaints barPaints(bars);
        QList<double> typedMs;
        for (int i = 0; i < TypedValues; ++i) {
            const int value = 125 + (i * 7) % 50;
            pressure->setFocus();
            pressure->lineEdit()->selectAll();
            QTest::keyClicks(pressure->lineEdit(), QString::number(value));
            QCoreApplication::processEvents();
            const double riskBefore = window->CalculateData->ExaminationRisk;
            const int before = barPaints.Count;
            typedMs << Timed([&] {
                QTest::keyClick(pressure->lineEdit(), Qt::Key_Return);
                UntilPainted(bars, barPaints, before, "the bar chart");
            });
            unattended.Check(step);
            Require(journal->Exam->FieldByName(QStringLiteral("Examination"))->AsFloat() == value,
                    QStringLiteral("the blood pressure %1 was not stored").arg(value));
            Require(i == 0 || window->CalculateData->ExaminationRisk != riskBefore,
                    QStringLiteral("the risk did not follow the blood pressure %1").arg(value));
        }
        QList<double> changedMs, calcMs, refreshMs, paintMs;
        for (int i = 0; i < TypedValues; ++i) {
            changedMs << Timed([&] { journal->JournalChanged(nullptr); });
            calcMs << Timed([&] { window->CalculateData->Calculate(); });
            refreshMs << Timed([&] { window->RefreshResults(); });
            paintMs << Timed([&] { bars->repaint(); });
        }
        unattended.Check(step);
        const double typed = Median(typedMs);
        report.Figure(QStringLiteral("value typed to the bars painted"), typed, TypedMsTarget);
        const double changed = Median(changedMs), calc = Median(calcMs), refresh = Median(refreshMs),
                     paint = Median(paintMs);
        const auto share = [typed](double ms) {
            return QStringLiteral("%1 ms (%2 %)").arg(ms, 0, 'f', 1).arg(typed > 0 ? 100 * ms / typed : 0, 0, 'f', 0);
        };
        report.Info(QStringLiteral("post (write, dependents, values re-read)"), share(std::max(0.0, typed - changed - paint)));
        report.Info(QStringLiteral("journal copy refilled"), share(std::max(0.0, changed - calc - refresh)));
        report.Info(QStringLiteral("calculation"), share(calc));
        report.Info(QStringLiteral("result page refreshed"), share(refresh));
        report.Info(QStringLiteral("bar chart painted"), share(paint));

        // 6. On the journal page, the next patient, to its result painted:
        // the bars, or the information page of an age the model does not cover.
        step = QStringLiteral("moving on the journal page");
        window->LastNameEdit->setFocus();
        QCoreApplication::processEvents();
        TPaints infoPaints(window->InfoLabel);
        QList<double> journalMoveMs;
        for (int i = 0; i < JournalMoves && !journal->Patient->Eof(); ++i) {
            const int from = journal->Patient->FieldByName(QStringLiteral("Patient id"))->AsInteger();
            const int barsBefore = barPaints.Count;
            const int infoBefore = infoPaints.Count;
            journalMoveMs << Timed([&] {
                journal->Patient->Next();
                if (window->MainNotebook->currentWidget() == window->InfoPage)
                    UntilPainted(window->InfoLabel, infoPaints, infoBefore, "the information page");
                else
                    UntilPainted(bars, barPaints, barsBefore, "the bar chart");
            });
            unattended.Check(step);
            Require(journal->Patient->FieldByName(QStringLiteral("Patient id"))->AsInteger() != from,
                    QStringLiteral("the journal stayed on patient %1").arg(from));
        }
        report.Figure(QStringLiteral("next patient to its result painted"), Median(journalMoveMs), JournalMoveMsTarget);
        report.Info(QStringLiteral("slowest"), Ms(*std::max_element(journalMoveMs.begin(), journalMoveMs.end())));

        // Memory.
        const long peakKb = PeakMemoryKb();
        report.Info(QStringLiteral("peak resident memory (VmHWM)"),
                    peakKb < 0 ? QStringLiteral("unknown") : QStringLiteral("%1 MB").arg(peakKb / 1024.0, 0, 'f', 1));

        step = QStringLiteral("closing");
        program.Stop();
        unattended.Check(step);
    } catch (const std::exception& e) {
        std::printf("bench failed in %s: %s\n", qPrintable(step), e.what());
        return 1;
    }
    return report.Finish();
}
