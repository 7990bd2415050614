/*
 * Turns a filter text into a tree of nodes, ties the tree's field names to a row layout, and then
 * either tests rows in memory or writes the tree as an SQLite condition with positional
 * parameters. TFilterExpr::Parse runs a recursive-descent parser over a token stream that is
 * always one token ahead. Bind must follow before Evaluate or ToSql: it fills each name node's
 * slot, field type and value class, and checks that the tree is a condition. Evaluate reads cells
 * by slot from a row's data vector. ToSql quotes column names from the bound definitions, and its
 * exact flag says whether the clause only narrows the rows, which Evaluate must then check again.
 */
#include "DataFilter.h"

#include <algorithm>

#include "DateTime.h"
#include "HeldKind.h"

namespace {

// Keywords (and, or, true, false) are recognised ignoring case in Advance; every other bare word
// becomes a Name token.
enum class TTok { End, Name, Number, Text, True, False, And, Or, Op, LParen, RParen };

// Pos is the offset of the token's first character. Error messages show it one-based, and
// TokenText uses it to cut out the token as written.
struct TToken {
    TTok Kind = TTok::End;
    QString Text; // name, text, operator
    double Number = 0;
    int Pos = 0;
};

// Only these three classes matter for type checks: Text compares only with Text, while Numeric and
// Logical may be compared with each other.
enum class TClass { Numeric, Text, Logical };

// Every type that is neither text nor boolean counts as numeric, date-times included, so dates
// compare as numbers.
TClass ClassOf(TFieldType type) {
    if (IsTextType(type))
        return TClass::Text;
    if (type == TFieldType::ftBoolean)
        return TClass::Logical;
    return TClass::Numeric;
}

} // namespace

// Which members matter depends on K. Or, And and Compare own L and R, and Compare also carries Op
// and Cmp. Name uses FieldName, plus Slot and Type once bound. Literal uses Value. Cls is set for
// literals while parsing and for names in Bind.
struct TFilterExpr::Node {
    enum Kind { Or, And, Compare, Name, Literal } K;
    QString Op;
    // Cmp is Op parsed once, so that evaluating each row needs no string comparison; ToSql still
    // writes Op into the SQL text.
    enum Comparison { Eq, Ne, Lt, Gt, Le, Ge } Cmp = Ge; // Op, read once
    std::unique_ptr<Node> L, R;
    QString FieldName;
    int Slot = -1;
    TFieldType Type = TFieldType::ftUnknown;
    QVariant Value; // literal
    TClass Cls = TClass::Numeric;
    // A node is a condition when it is a connective or a comparison, or a boolean field or
    // true/false literal. With a numeric Age and a boolean Active, "[Active] and [Age] > 3" binds,
    // but "[Age] and [Active]" fails in Bind.
    bool IsLogical() const {
        return K == Or || K == And || K == Compare || (Cls == TClass::Logical && (K == Name || K == Literal));
    }
};

namespace {

// Keeps one token of lookahead: the constructor reads the first token, FTok is always the current
// token, and FPos points just past it.
class TFilterParser {
public:
    explicit TFilterParser(const QString& text) : FText(text) { Advance(); }

    std::unique_ptr<TFilterExpr::Node> ParseAll() {
        auto node = ParseOr();
        // Tokens left after a complete expression are rejected rather than ignored: "[A] = 1 2"
        // fails at the "2".
        if (FTok.Kind != TTok::End)
            Fail(QStringLiteral("unexpected '%1'").arg(TokenText()));
        return node;
    }

private:
    using Node = TFilterExpr::Node;

    [[noreturn]] void Fail(const QString& what) const {
        // The position is one-based, so a fault at the text's first character reads "position 1".
        throw EDatabaseError(QStringLiteral("Invalid filter expression \"%1\": %2 at position %3.")
                                 .arg(FText, what).arg(FTok.Pos + 1));
    }
    // The current token's text as the user wrote it, quotes and brackets included, because the
    // range from FTok.Pos to FPos spans the whole token.
    QString TokenText() const {
        switch (FTok.Kind) {
        case TTok::End: return QStringLiteral("end of text");
        case TTok::Number: return FText.mid(FTok.Pos, FPos - FTok.Pos);
        default: return FText.mid(FTok.Pos, FPos - FTok.Pos);
        }
    }

    void Advance() {
        const int n = int(FText.size());
        while (FPos < n && FText[FPos].isSpace())
            ++FPos;
        FTok = TToken();
        FTok.Pos = FPos;
        // At the end of the text the token stays End, with Pos equal to the text's length.
        if (FPos >= n)
            return;
        const QChar c = FText[FPos];
        // A bracketed name may hold spaces and any character except ']', and it is trimmed, so "[
        // Patient id ]" names "Patient id".
        if (c == '[') {
            const int close = int(FText.indexOf(']', FPos + 1));
            if (close < 0)
                Fail(QStringLiteral("missing ']'"));
            FTok.Kind = TTok::Name;
            FTok.Text = FText.mid(FPos + 1, close - FPos - 1).trimmed();
            if (FTok.Text.isEmpty())
                Fail(QStringLiteral("empty field name"));
            FPos = close + 1;
        } else if (c == '\'' || c == '"') {
            QString value;
            int i = FPos + 1;
            for (;; ++i) {
                if (i >= n)
                    Fail(QStringLiteral("unterminated text"));
                if (FText[i] == c) {
                    if (i + 1 < n && FText[i + 1] == c) {
                        value += c;
                        ++i;
                        continue;
                    }
                    break;
                }
                value += FText[i];
            }
            FTok.Kind = TTok::Text;
            FTok.Text = value;
            FPos = i + 1;
        } else if (c.isDigit() || ((c == '.' || c == '-') && FPos + 1 < n && FText[FPos + 1].isDigit())) {
            int i = FPos + 1;
            while (i < n && (FText[i].isDigit() || FText[i] == '.'))
                ++i;
            // The exponent is taken only when a digit follows the optional sign. Otherwise the 'e'
            // is left in place and starts a new name token.
            if (i < n && (FText[i] == 'e' || FText[i] == 'E')) {
                int j = i + 1;
                if (j < n && (FText[j] == '+' || FText[j] == '-'))
                    ++j;
                if (j < n && FText[j].isDigit()) {
                    i = j;
                    while (i < n && FText[i].isDigit())
                        ++i;
                }
            }
            bool ok = false;
            FTok.Number = FText.mid(FPos, i - FPos).toDouble(&ok);
            if (!ok)
                Fail(QStringLiteral("invalid number"));
            FTok.Kind = TTok::Number;
            FPos = i;
        } else if (c.isLetter() || c == '_') {
            int i = FPos + 1;
            while (i < n && (FText[i].isLetterOrNumber() || FText[i] == '_' || FText[i] == '.'))
                ++i;
            FTok.Text = FText.mid(FPos, i - FPos);
            FPos = i;
            const QString lower = FTok.Text.toLower();
            FTok.Kind = lower == "and"     ? TTok::And
                        : lower == "or"    ? TTok::Or
                        : lower == "true"  ? TTok::True
                        : lower == "false" ? TTok::False
                                           : TTok::Name;
        } else if (c == '(' || c == ')') {
            FTok.Kind = c == '(' ? TTok::LParen : TTok::RParen;
            ++FPos;
        } else if (c == '=' || c == '<' || c == '>') {
            FTok.Kind = TTok::Op;
            FTok.Text = c;
            ++FPos;
            // Only "<>", "<=" and ">=" take a second character. "=<" therefore reads as '='
            // followed by '<', and the second operand then fails.
            if (FPos < n && ((c == '<' && (FText[FPos] == '>' || FText[FPos] == '=')) || (c == '>' && FText[FPos] == '='))) {
                FTok.Text += FText[FPos];
                ++FPos;
            }
        } else {
            Fail(QStringLiteral("unexpected character '%1'").arg(c));
        }
    }

    // Builds a connective or comparison node that owns both subtrees.
    std::unique_ptr<Node> Binary(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
        auto node = std::make_unique<Node>();
        node->K = kind;
        node->L = std::move(l);
        node->R = std::move(r);
        return node;
    }

    // "or" binds loosest and groups to the left: "a or b or c" becomes ((a or b) or c), and "and"
    // is parsed below it.
    std::unique_ptr<Node> ParseOr() {
        auto left = ParseAnd();
        while (FTok.Kind == TTok::Or) {
            Advance();
            left = Binary(Node::Or, std::move(left), ParseAnd());
        }
        return left;
    }
    std::unique_ptr<Node> ParseAnd() {
        auto left = ParseCompare();
        while (FTok.Kind == TTok::And) {
            Advance();
            left = Binary(Node::And, std::move(left), ParseCompare());
        }
        return left;
    }
    // Each level takes at most one comparison, so "[A] = 1 = 2" stops after the first one and
    // ParseAll reports the unexpected '='.
    std::unique_ptr<Node> ParseCompare() {
        auto left = ParseOperand();
        if (FTok.Kind == TTok::Op) {
            const QString op = FTok.Text;
            Advance();
            auto node = Binary(Node::Compare, std::move(left), ParseOperand());
            node->Op = op;
            node->Cmp = op == QLatin1String("=")    ? Node::Eq
                        : op == QLatin1String("<>") ? Node::Ne
                        : op == QLatin1String("<")  ? Node::Lt
                        : op == QLatin1String(">")  ? Node::Gt
                        : op == QLatin1String("<=") ? Node::Le
                                                    : Node::Ge;
            return node;
        }
        return left;
    }
    // A parenthesised operand returns the inner tree itself, without a node of its own; the node
    // made first is then discarded.
    std::unique_ptr<Node> ParseOperand() {
        auto node = std::make_unique<Node>();
        switch (FTok.Kind) {
        case TTok::LParen: {
            Advance();
            auto inner = ParseOr();
            if (FTok.Kind != TTok::RParen)
                Fail(QStringLiteral("missing ')'"));
            Advance();
            return inner;
        }
        case TTok::Name:
            node->K = Node::Name;
            node->FieldName = FTok.Text;
            break;
        case TTok::Number:
            node->K = Node::Literal;
            node->Value = FTok.Number;
            node->Cls = TClass::Numeric;
            break;
        case TTok::Text:
            node->K = Node::Literal;
            node->Value = FTok.Text;
            node->Cls = TClass::Text;
            break;
        case TTok::True:
        case TTok::False:
            node->K = Node::Literal;
            node->Value = FTok.Kind == TTok::True;
            node->Cls = TClass::Logical;
            break;
        default:
            // Fail never returns, so the Advance below runs only after a name or literal was
            // taken.
            Fail(FTok.Kind == TTok::End ? QStringLiteral("operand expected") : QStringLiteral("unexpected '%1'").arg(TokenText()));
        }
        Advance();
        return node;
    }

    QString FText;
    int FPos = 0;
    TToken FTok;
};

} // namespace

TFilterExpr::~TFilterExpr() = default;

// A blank or all-whitespace text gives an expression without a root. Such an expression accepts
// every row and writes the SQL "1".
std::shared_ptr<TFilterExpr> TFilterExpr::Parse(const QString& text) {
    std::shared_ptr<TFilterExpr> expr(new TFilterExpr);
    expr->FText = text;
    if (!text.trimmed().isEmpty()) {
        TFilterParser parser(text);
        expr->FRoot = parser.ParseAll();
    }
    return expr;
}

// Resolves names against defs and keeps a copy of defs for ToSql. Any failure throws
// EDatabaseError before FBound is set, so the expression stays unbound.
void TFilterExpr::Bind(const TFieldDefs& defs, bool caseInsensitive) {
    FDefs = defs;
    FCaseInsensitive = caseInsensitive;
    auto fail = [this](const QString& what) {
        throw EDatabaseError(QStringLiteral("Invalid filter expression \"%1\": %2.").arg(FText, what));
    };
    std::function<void(Node*)> bind = [&](Node* node) {
        switch (node->K) {
        case Node::Name: {
            node->Slot = IndexOfFieldDef(defs, node->FieldName);
            if (node->Slot < 0)
                throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(node->FieldName));
            node->Type = defs[node->Slot].DataType;
            node->Cls = ClassOf(node->Type);
            break;
        }
        case Node::Literal:
            break;
        case Node::And:
        case Node::Or:
            bind(node->L.get());
            bind(node->R.get());
            // Both sides of "and" and "or" must be conditions, checked after binding because a
            // name's class is known only then.
            if (!node->L->IsLogical() || !node->R->IsLogical())
                fail(QStringLiteral("'%1' needs logical operands").arg(node->K == Node::And ? "and" : "or"));
            break;
        case Node::Compare: {
            bind(node->L.get());
            bind(node->R.get());
            Node* l = node->L.get();
            Node* r = node->R.get();
            // Operands must be names or literals, so "([A] = 1) = true" is rejected.
            if (l->K != Node::Name && l->K != Node::Literal)
                fail(QStringLiteral("a comparison cannot compare conditions"));
            if (r->K != Node::Name && r->K != Node::Literal)
                fail(QStringLiteral("a comparison cannot compare conditions"));
            // A date-time field compared with a quoted date reads the text as a date.
            for (auto [field, lit] : {std::pair{l, r}, std::pair{r, l}}) {
                if (field->K == Node::Name && field->Type == TFieldType::ftDateTime && lit->K == Node::Literal &&
                    lit->Cls == TClass::Text) {
                    TDateTime value;
                    if (!TryStrToDate(lit->Value.toString(), value))
                        fail(QStringLiteral("'%1' is not a valid date").arg(lit->Value.toString()));
                    lit->Value = value;
                    lit->Cls = TClass::Numeric;
                }
            }
            // Equal classes, or neither side text: a numeric field against true compares as
            // numbers, while a text field against 5 is rejected.
            const bool compatible = l->Cls == r->Cls || (l->Cls != TClass::Text && r->Cls != TClass::Text);
            if (!compatible)
                fail(QStringLiteral("type mismatch in comparison"));
            break;
        }
        }
    };
    if (FRoot) {
        bind(FRoot.get());
        // The root must be a condition: a filter that is only a numeric field name fails here.
        if (!FRoot->IsLogical())
            fail(QStringLiteral("the expression is not a condition"));
    }
    FBound = true;
}

namespace {

// A literal gives its own value, and a name gives its row cell by slot. A row shorter than the
// slot yields the static null value.
const QVariant& NodeValue(const TFilterExpr::Node* node, const QVector<QVariant>& data) {
    static const QVariant none;
    if (node->K == TFilterExpr::Node::Literal)
        return node->Value;
    return node->Slot < data.size() ? data[node->Slot] : none;
}

// Evaluated for every row a view considers.
bool EvaluateNode(const TFilterExpr::Node* node, const QVector<QVariant>& data, bool caseInsensitive) {
    using Node = TFilterExpr::Node;
    switch (node->K) {
    case Node::Or:
        return EvaluateNode(node->L.get(), data, caseInsensitive) || EvaluateNode(node->R.get(), data, caseInsensitive);
    case Node::And:
        return EvaluateNode(node->L.get(), data, caseInsensitive) && EvaluateNode(node->R.get(), data, caseInsensitive);
    case Node::Name:
    case Node::Literal: {
        const QVariant& v = NodeValue(node, data);
        // A bare boolean field or literal is true only when it is not null and holds true.
        return !IsNullValue(v) && v.toBool();
    }
    case Node::Compare: {
        const QVariant& a = NodeValue(node->L.get(), data);
        const QVariant& b = NodeValue(node->R.get(), data);
        // A null on either side makes every comparison false, "<>" included, so a null field
        // neither equals nor differs from anything.
        if (IsNullValue(a) || IsNullValue(b))
            return false;
        int c;
        // Two texts compare with the case sensitivity chosen at bind. Any other pairing compares
        // as numbers through HeldNumber, booleans included.
        if (node->L->Cls == TClass::Text && node->R->Cls == TClass::Text)
            c = QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        else {
            const double x = HeldNumber(a, HeldKind(a)), y = HeldNumber(b, HeldKind(b));
            c = x < y ? -1 : (x > y ? 1 : 0);
        }
        switch (node->Cmp) {
        case Node::Eq: return c == 0;
        case Node::Ne: return c != 0;
        case Node::Lt: return c < 0;
        case Node::Gt: return c > 0;
        case Node::Le: return c <= 0;
        case Node::Ge: return c >= 0;
        }
    }
    }
    return false;
}

} // namespace

// An expression without a root accepts every row.
bool TFilterExpr::Evaluate(const QVector<QVariant>& data) const {
    return !FRoot || EvaluateNode(FRoot.get(), data, FCaseInsensitive);
}

// exact reports whether the clause selects exactly the rows Evaluate accepts. The parameters are
// appended in the same order as the "?" marks in the text.
QString TFilterExpr::ToSql(QVariantList& params, bool& exact) const {
    exact = true;
    if (!FRoot)
        return QStringLiteral("1");
    std::function<QString(const Node*)> sql = [&](const Node* node) -> QString {
        switch (node->K) {
        case Node::Or:
        case Node::And: {
            // Sequenced: the parameters follow the text from left to right.
            const QString left = sql(node->L.get());
            const QString right = sql(node->R.get());
            return '(' + left + (node->K == Node::Or ? " OR " : " AND ") + right + ')';
        }
        // A bare boolean field becomes "column <> 0". A null column makes this null in SQLite, so
        // the row is not selected, as in Evaluate.
        case Node::Name: return '(' + QuoteName(FDefs[node->Slot].Name) + " <> 0)";
        case Node::Literal: return node->Value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case Node::Compare: {
            const Node* l = node->L.get();
            const Node* r = node->R.get();
            const bool text = l->Cls == TClass::Text && r->Cls == TClass::Text;
            // When this branch applies, exact becomes false. Only "=" between a field and a
            // literal with no non-ASCII character narrows the rows; any other case-insensitive
            // text comparison becomes "1", which keeps every row for Evaluate to check.
            if (text && FCaseInsensitive) {
                // SQLite folds only ASCII letters: an equality with an ASCII
                // text can narrow the rows by a COLLATE NOCASE index; the
                // rows found are checked here all the same.
                exact = false;
                const Node* name = l->K == Node::Name ? l : r;
                const Node* literal = l->K == Node::Name ? r : l;
                const QString value = literal->Value.toString();
                if (node->Op != "=" || name->K != Node::Name || literal->K != Node::Literal ||
                    std::any_of(value.begin(), value.end(), [](QChar c) { return c.unicode() >= 0x80; }))
                    return QStringLiteral("1");
                params << value;
                return '(' + QuoteName(FDefs[name->Slot].Name) + QStringLiteral(" = ? COLLATE NOCASE)");
            }
            // Names become quoted columns and literals become bound parameters. A logical literal
            // is bound as 1 or 0, the same values a bare field is tested against.
            auto operand = [&](const Node* n) -> QString {
                if (n->K == Node::Name)
                    return QuoteName(FDefs[n->Slot].Name);
                QVariant v = n->Value;
                if (n->Cls == TClass::Logical)
                    v = v.toBool() ? 1 : 0;
                params << v;
                return QStringLiteral("?");
            };
            // The left operand is built first so that its parameter comes before the right one's,
            // as their "?" marks do.
            const QString left = operand(l);
            const QString right = operand(r);
            return '(' + left + ' ' + node->Op + ' ' + right + ')';
        }
        }
        return QStringLiteral("1");
    };
    return sql(FRoot.get());
}
