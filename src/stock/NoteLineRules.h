#pragma once

// The rules of a warehouse note's line and of the note editor, apart from their windows so each can be
// tested as a table: the stock rule, the dimension product, the confirm checks in their order, the
// carton count, the description as it is saved, the note number as it is typed, and the answers of the
// correcting and voiding procedures.

#include <QString>
#include <QVector>
#include <optional>

namespace stock
{

// TSelectedGhabzKind: which movement the line dialog states.
enum class SelectedGhabzKind { ToHavaleh = 0, ToResid = 1, ToTrans = 2, ToFZ = 3, ToOutlet = 4 };
// The expense page's heading.
enum class SelectedFzKind { SFzK_Masraf = 0, SFzK_Zayeat = 1, SFzK_Mafghod = 2, SFzK_Tovlid = 3 };

// Goods going out are tested against the stock; a receipt or an outlet request never.
bool stockRuleApplies(SelectedGhabzKind kind);

// The stock a line may take: the warehouse's stock, plus the line's own earlier quantity when the caller
// says it counts as available (a correction form editing an existing line).
double availableStock(double stock, double editQty, bool ownQtyCounts);

// Length × width × count × (thickness, or 1 when 0): with decimals to three places, otherwise to a whole
// number with halves to the even neighbour.
double dimensionProduct(double length, double width, double count, double thickness, bool decimals);

// The carton count of a line: the quantity over the box size to three decimals, 0 without a box size.
double cartonCount(double quantity, double boxSize);

// Which box a refusal puts the cursor in.
enum class LineField { None, Quantity, Length, Width, Count, Models, Expiry, Serials };

struct LineValues {
    SelectedGhabzKind kind = SelectedGhabzKind::ToResid;
    double quantity = 0, length = 0, width = 0, count = 0, thickness = 0;
    bool decimals = false;
    bool dimensionPanel = false; // business kind 4 or 5 and an item measured by dimensions
    double stock = 0;            // what availableStock gives
    bool controlled = false;
    bool modelsCorrect = true, expiryCorrect = true, serialsCorrect = true;
    double cost = 0; // the expense page's cost
};

struct LineRefusal {
    QString text;
    LineField focus = LineField::None;
};

// The confirm checks in their order; nothing when the line may be accepted. A refusal on models, batches
// or serials means the caller opens that picker.
std::optional<LineRefusal> checkLine(const LineValues& v);

// The stock rule alone, as the model and batch pickers apply it before they open.
std::optional<LineRefusal> checkStock(const LineValues& v);

// "مقدار درخواستي کالا بيشتر از موجودي آن است"
QString StockExceededText();

// --- the note editor ---------------------------------------------------------------------------------

// The description as a correction saves it: trimmed, the purchase prefix removed (at most twice), the
// first 150 characters; empty for none.
QString savedNoteDescription(const QString& typed);

// A typed note number: nothing for a text that is not a whole number.
std::optional<qint64> typedNoteNumber(const QString& text);

// Whether a number may be loaded: above 0, or any with the right to issue vouchers below zero.
bool noteNumberAllowed(qint64 number, bool deSodereSanad);

// The neighbour among `numbers` (ascending, above 0): first, previous, next, last, from `current` (a
// number not among them counts as the first). Nothing when there are none.
enum class NoteStep { First, Previous, Next, Last };
std::optional<qint64> stepNote(const QVector<qint64>& numbers, std::optional<qint64> current, NoteStep step);

// What the editor does with a procedure's answer.
enum class NoteAnswerAction {
    Success,       // the message, the activity row, the form closes
    Refused,       // the message; the form keeps its state
    ShortageOffer, // the message, then the offer of the shortage list at `level`
    CloseForm,     // the message and the form closes (a void's -5)
    Silent,        // nothing is shown; the form keeps its state
};
struct NoteAnswer {
    NoteAnswerAction action = NoteAnswerAction::Refused;
    QString text;
    int level = -1; // shortage level 0..4 (goods, models, colours, batches, serials)
    LineField focus = LineField::None;
    bool focusNumber = false, focusGrid = false, focusBack = false;
};
NoteAnswer correctionAnswer(int code, bool receipt, qint64 number);
NoteAnswer voidAnswer(int code, bool receipt);

} // namespace stock
