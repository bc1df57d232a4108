/*
 * Runs the side panel that edits a language's highlighter colours and font styles and stores them
 * per language under a registry key. Choosing a language in the editable Source box puts that
 * language's catalogue highlighter into the editor, reads its stored colours and lists its
 * attributes, and choosing an attribute shows its colours and styles. Colour choices change the
 * attribute at once, while Apply and each style box set the style and write the whole highlighter
 * back. Every edit goes through the editor's current highlighter and SelectedAttribute, which
 * return null when nothing is chosen.
 */
#include "ui/ColoringPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Colors.h"
#include "ui/EditorControl.h"
#include "ui/ErrorHandler.h"
#include "ui/Icons.h"

namespace morvel {

namespace {

// Each language's colours are stored in a subkey below this key, and LanguageKey joins the two.
const std::string highlightersKey = "Software\\The Palvern Team\\Highlighters";

// A 14×14 icon with a 13×13 outline, filled with the colour, or white with a diagonal stroke for
// clNone, so that no colour is told apart from white.
QIcon ColorSwatch(Color color) {
    QPixmap swatch(14, 14);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    if (color == clNone) {
        painter.setBrush(Qt::white);
        painter.drawRect(0, 0, 13, 13);
        painter.setPen(QPen(QColor(0xC0, 0x39, 0x2B), 1.5));
        painter.drawLine(1, 12, 12, 1);
    } else {
        // ColorToRGB converts the value before its red, green and blue channels are read.
        const Color rgb = ColorToRGB(color);
        painter.setBrush(QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)));
        painter.drawRect(0, 0, 13, 13);
    }
    return QIcon(swatch);
}

QPixmap PanelPicture() {
    // The width is maxWidth less 20, so the picture fits inside the panel's 8-pixel margins on
    // each side.
    QPixmap picture(ColoringPanel::maxWidth - 20, 44);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, picture.width(), 0);
    gradient.setColorAt(0, QColor(0x2A, 0x5D, 0xB0));
    gradient.setColorAt(1, QColor(0x4A, 0x8B, 0xE0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(picture.rect(), 6, 6);
    painter.drawPixmap(8, 8, TintedPixmap(QStringLiteral("preferences-color"), 28, Qt::white));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(44, 0, picture.width() - 48, picture.height()),
                     Qt::AlignVCenter | Qt::TextWordWrap, QObject::tr("Syntax Coloring"));
    return picture;
}

}  // namespace

// The Source box's text is used as it stands, including a name typed by hand that is in no list.
std::string ColoringPanel::LanguageKey(const QString& languageText) {
    return highlightersKey + "\\" + languageText.toStdString();
}

ColoringPanel::ColoringPanel(EditorControl& editor, const Catalogue& catalogue, ErrorHandler& errors,
                             QWidget* parent)
    : QFrame(parent), m_editor(editor), m_catalogue(catalogue), m_errors(errors) {
    setObjectName(QStringLiteral("Panel3"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMaximumWidth(maxWidth);
    setAutoFillBackground(true);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setPixmap(PanelPicture());

    auto makeCombo = [this](const char* name, bool editable) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(editable);
        combo->setMaxVisibleItems(20);
        combo->setMinimumContentsLength(8);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Every combo, and the line edit of the editable one, passes its key presses through
        // eventFilter.
        combo->installEventFilter(this);
        if (editable) {
            // NoInsert and no completer keep typed text out of the list; the text only selects a
            // language in LanguageSelected.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->lineEdit()->installEventFilter(this);
        }
        return combo;
    };
    m_source = makeCombo("ComboBox1", true);
    m_attribute = makeCombo("ComboBox2", false);
    m_foreground = makeCombo("ComboBox3", false);
    m_background = makeCombo("ComboBox4", false);

    m_stylePanel = new QFrame(this);
    m_stylePanel->setObjectName(QStringLiteral("Panel5"));
    m_underline = new QCheckBox(tr("Underline"), m_stylePanel);
    m_underline->setObjectName(QStringLiteral("CheckBox3"));
    m_italic = new QCheckBox(tr("Italic"), m_stylePanel);
    m_italic->setObjectName(QStringLiteral("CheckBox2"));
    m_bold = new QCheckBox(tr("Bold"), m_stylePanel);
    m_bold->setObjectName(QStringLiteral("CheckBox1"));
    m_strike = new QCheckBox(tr("Strike"), m_stylePanel);
    m_strike->setObjectName(QStringLiteral("CheckBox4"));
    auto* styles = new QGridLayout(m_stylePanel);
    styles->setContentsMargins(0, 0, 0, 0);
    styles->addWidget(m_underline, 0, 0);
    styles->addWidget(m_italic, 0, 1);
    styles->addWidget(m_bold, 1, 0);
    styles->addWidget(m_strike, 1, 1);

    m_apply = new QPushButton(tr("Apply"), this);
    m_apply->setObjectName(QStringLiteral("SpeedButton11"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(m_picture);
    layout->addSpacing(6);
    auto addLabelled = [this, layout](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        layout->addWidget(label);
        layout->addWidget(control);
        layout->addSpacing(4);
    };
    addLabelled(tr("Source:"), m_source);
    addLabelled(tr("Attribute:"), m_attribute);
    addLabelled(tr("Foreground:"), m_foreground);
    addLabelled(tr("Background"), m_background);
    layout->addWidget(m_stylePanel);
    layout->addSpacing(8);
    layout->addWidget(m_apply);
    layout->addStretch();

    // The attribute editors stay disabled until a language with a highlighter is chosen, and the
    // panel starts hidden at width 0.
    SetEditorsEnabled(false);
    SetPanelWidth(0);

    // editTextChanged fires on each keystroke, so every partial name is looked up, and one that
    // matches no entry clears the editor's highlighter.
    connect(m_source, &QComboBox::editTextChanged, this,
            m_errors.Guard([this](const QString&) { LanguageSelected(); }));
    connect(m_attribute, &QComboBox::currentIndexChanged, this,
            m_errors.Guard([this](int) { AttributeDisplay(); }));
    connect(m_foreground, &QComboBox::currentIndexChanged, this,
            m_errors.Guard([this](int) { SetForeground(); }));
    connect(m_background, &QComboBox::currentIndexChanged, this,
            m_errors.Guard([this](int) { SetBackground(); }));
    connect(m_apply, &QPushButton::clicked, this, m_errors.Guard([this](bool) { ApplyAndStore(); }));
    // The style boxes store on each toggle, while the colour lists change the attribute and are
    // stored only at the next Apply or toggle.
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strike}) {
        connect(box, &QCheckBox::toggled, this, m_errors.Guard([this](bool) { ApplyAndStore(); }));
    }
}

void ColoringPanel::FillColorLists() {
    for (QComboBox* combo : {m_foreground, m_background}) {
        // Blocked so filling calls neither SetForeground nor SetBackground; list positions equal
        // colorTable positions, which those two rely on.
        const QSignalBlocker blocker(combo);
        for (const NamedColor& entry : colorTable) {
            combo->addItem(ColorSwatch(entry.value),
                           QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
        }
        combo->setCurrentIndex(-1);
    }
}

void ColoringPanel::FillLanguageList() {
    // Blocked so filling selects no language; the edit text is cleared, so no language shows as
    // chosen.
    const QSignalBlocker blocker(m_source);
    for (const CatalogueEntry& entry : m_catalogue) m_source->addItem(QString::fromStdString(entry.name));
    m_source->setCurrentIndex(-1);
    m_source->clearEditText();
}

QString ColoringPanel::LanguageText() const {
    return m_source->currentText();
}

void ColoringPanel::SetLanguageText(const QString& text) {
    // Sets the text without calling LanguageSelected; a text that is not in the list still shows
    // in the edit field, with the index left unchanged.
    const QSignalBlocker blocker(m_source);
    const int index = m_source->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) m_source->setCurrentIndex(index);
    m_source->setEditText(text);
}

void ColoringPanel::SetEditorsEnabled(bool enabled) {
    m_attribute->setEnabled(enabled);
    m_foreground->setEnabled(enabled);
    m_background->setEnabled(enabled);
    m_stylePanel->setEnabled(enabled);
}

HighlighterAttributes* ColoringPanel::SelectedAttribute() const {
    CustomHighlighter* highlighter = m_editor.Highlighter();
    const int index = m_attribute->currentIndex();
    // Null when no highlighter is set, nothing is selected, or the list has more entries than the
    // highlighter has attributes.
    if (highlighter == nullptr || index < 0 || index >= highlighter->AttributeCount()) return nullptr;
    return highlighter->AttributeAt(index);
}

void ColoringPanel::LanguageSelected() {
    // Cleared first so a text that matches no catalogue name leaves the editor with none; names
    // must match exactly, case included.
    m_editor.SetHighlighter(nullptr);
    const QString text = m_source->currentText();
    for (const CatalogueEntry& entry : m_catalogue) {
        if (QString::fromStdString(entry.name) == text) {
            m_editor.SetHighlighter(entry.highlighter);
            break;
        }
    }
    CustomHighlighter* highlighter = m_editor.Highlighter();
    if (highlighter != nullptr) {
        // A missing key or a value of the wrong type leaves the colours as they are.
        try {
            highlighter->ReadFromRegistry(RootKey::HKEY_CURRENT_USER, LanguageKey(text));
        } catch (const std::exception&) {
        }
    }
    SetEditorsEnabled(highlighter != nullptr);
    if (highlighter != nullptr) {
        // Blocked so rebuilding the list does not call AttributeDisplay for each item; it is
        // called once at the end.
        const QSignalBlocker blocker(m_attribute);
        m_attribute->clear();
        for (int i = 0; i < highlighter->AttributeCount(); ++i) {
            m_attribute->addItem(QString::fromStdString(highlighter->AttributeAt(i)->Name()));
        }
        m_attribute->setCurrentIndex(m_attribute->count() > 0 ? 0 : -1);
    }
    // Also runs when no highlighter was found, resetting the colour lists and clearing the style
    // boxes.
    AttributeDisplay();
}

void ColoringPanel::AttributeDisplay() {
    Color foreground = clNone;
    Color background = clNone;
    FontStyles style;
    if (const HighlighterAttributes* attribute = SelectedAttribute()) {
        foreground = attribute->Foreground();
        background = attribute->Background();
        style = attribute->Style();
    }
    {
        // Blocked so showing an attribute's colours does not write them back through SetForeground
        // and SetBackground.
        const QSignalBlocker foregroundBlocker(m_foreground);
        const QSignalBlocker backgroundBlocker(m_background);
        // A colour that ColorTableIndex does not find is shown as the first table entry.
        m_foreground->setCurrentIndex(ColorTableIndex(foreground).value_or(0));
        m_background->setCurrentIndex(ColorTableIndex(background).value_or(0));
    }
    // Each box that changes state runs apply-and-store at once, while the boxes after it still
    // show the previous style: the attribute ends with its own style, and the language is stored.
    m_bold->setChecked(style.Contains(fsBold));
    m_italic->setChecked(style.Contains(fsItalic));
    m_underline->setChecked(style.Contains(fsUnderline));
    m_strike->setChecked(style.Contains(fsStrikeOut));
}

void ColoringPanel::SetForeground() {
    HighlighterAttributes* attribute = SelectedAttribute();
    const int index = m_foreground->currentIndex();
    // The index is a colorTable position because FillColorLists added the table in order; -1, no
    // selection, changes nothing.
    if (attribute != nullptr && index >= 0)
        attribute->SetForeground(colorTable[static_cast<std::size_t>(index)].value);
}

void ColoringPanel::SetBackground() {
    HighlighterAttributes* attribute = SelectedAttribute();
    const int index = m_background->currentIndex();
    if (attribute != nullptr && index >= 0)
        attribute->SetBackground(colorTable[static_cast<std::size_t>(index)].value);
}

// Builds the style from all four boxes, not only the one that changed, then writes the whole
// highlighter under the key of the current Source text.
void ColoringPanel::ApplyAndStore() {
    CustomHighlighter* highlighter = m_editor.Highlighter();
    if (HighlighterAttributes* attribute = SelectedAttribute()) {
        FontStyles style;
        if (m_bold->isChecked()) style = style.With(fsBold);
        if (m_italic->isChecked()) style = style.With(fsItalic);
        if (m_underline->isChecked()) style = style.With(fsUnderline);
        if (m_strike->isChecked()) style = style.With(fsStrikeOut);
        attribute->SetStyle(style);
    }
    if (highlighter != nullptr) {
        // Runs even with no attribute selected; a registry error is not caught here.
        highlighter->WriteToRegistry(RootKey::HKEY_CURRENT_USER, LanguageKey(m_source->currentText()));
    }
}

void ColoringPanel::Toggle() {
    // From width 0 the panel opens at 186, and from any positive width it closes to 0.
    SetPanelWidth(m_width <= 0 ? 186 : 0);
}

void ColoringPanel::SetPanelWidth(int width) {
    // 300 becomes maxWidth and -5 becomes 0; width 0 also hides the panel, so it takes no room in
    // the layout.
    m_width = std::clamp(width, 0, maxWidth);
    setFixedWidth(m_width);
    setVisible(m_width > 0);
}

bool ColoringPanel::eventFilter(QObject* watched, QEvent* event) {
    // The base class result is returned, so the key itself is never swallowed; selecting the edit
    // text lets the typed characters replace it.
    if (event->type() == QEvent::KeyPress) {
        QComboBox* combo = qobject_cast<QComboBox*>(watched);
        if (combo == nullptr && watched == m_source->lineEdit()) combo = m_source;
        if (combo != nullptr) {
            // The key starts from the first item; its own effect then follows as usual.
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(0);
            if (combo->isEditable()) combo->lineEdit()->selectAll();
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace morvel
