/*
 * Builds the modeless find dialog or replace dialog from one constructor, choosing by Mode which
 * widgets exist. Find mode adds a Direction group, and replace mode adds a second text field and
 * the Replace and Replace All buttons. Each button click reads the current fields through Options
 * and emits findRequested or replaceRequested. Cancel only hides the dialog, so Execute can show
 * it again later with the previous texts and ticks still in place.
 */
#include "ui/FindReplaceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel {

FindReplaceDialog::FindReplaceDialog(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode) {
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("ReplaceDialog1") : QStringLiteral("FindDialog1"));
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    // Modeless, so the user can keep working in the editor while the dialog stays open.
    setModal(false);
    setSizeGripEnabled(false);

    auto* fields = new QFormLayout;
    m_findText = new QLineEdit(this);
    m_findText->setObjectName(QStringLiteral("FindText"));
    m_findText->setMinimumWidth(240);
    fields->addRow(tr("Fi&nd what:"), m_findText);
    if (replace) {
        m_replaceText = new QLineEdit(this);
        m_replaceText->setObjectName(QStringLiteral("ReplaceText"));
        fields->addRow(tr("Re&place with:"), m_replaceText);
    }

    m_wholeWord = new QCheckBox(tr("Match &whole word only"), this);
    m_wholeWord->setObjectName(QStringLiteral("WholeWord"));
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_wholeWord);
    checks->addWidget(m_matchCase);
    checks->addStretch();

    auto* optionsRow = new QHBoxLayout;
    optionsRow->addLayout(checks);
    if (!replace) {
        auto* direction = new QGroupBox(tr("Direction"), this);
        direction->setObjectName(QStringLiteral("Direction"));
        m_up = new QRadioButton(tr("&Up"), direction);
        m_up->setObjectName(QStringLiteral("Up"));
        m_down = new QRadioButton(tr("&Down"), direction);
        m_down->setObjectName(QStringLiteral("Down"));
        // Searching down is the default until the user picks Up.
        m_down->setChecked(true);
        auto* directionLayout = new QHBoxLayout(direction);
        directionLayout->addWidget(m_up);
        directionLayout->addWidget(m_down);
        optionsRow->addWidget(direction);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(optionsRow);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    m_findNext = new QPushButton(tr("&Find Next"), this);
    m_findNext->setObjectName(QStringLiteral("FindNext"));
    m_findNext->setDefault(true);
    buttons->addWidget(m_findNext);
    // Options is read at click time, so each request carries the fields exactly as they stand.
    connect(m_findNext, &QPushButton::clicked, this, [this] { emit findRequested(Options()); });
    if (replace) {
        auto* replaceButton = new QPushButton(tr("&Replace"), this);
        replaceButton->setObjectName(QStringLiteral("Replace"));
        auto* replaceAllButton = new QPushButton(tr("Replace &All"), this);
        replaceAllButton->setObjectName(QStringLiteral("ReplaceAll"));
        buttons->addWidget(replaceButton);
        buttons->addWidget(replaceAllButton);
        connect(replaceButton, &QPushButton::clicked, this, [this] { emit replaceRequested(Options()); });
        // Replace All is an ordinary replace request with the replaceAll flag set.
        connect(replaceAllButton, &QPushButton::clicked, this, [this] {
            FindOptions options = Options();
            options.replaceAll = true;
            emit replaceRequested(options);
        });
    }
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // Hiding rather than closing or rejecting keeps the widgets and their contents for the next
    // Execute.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The size is fixed to the layout's hint, and setSizeGripEnabled(false) already removed the
    // grip.
    setFixedSize(sizeHint());
}

FindOptions FindReplaceDialog::Options() const {
    FindOptions options;
    options.findText = m_findText->text();
    // In find mode there is no replace field, so replaceText stays empty.
    if (m_replaceText != nullptr) options.replaceText = m_replaceText->text();
    // The replace dialog has no direction buttons, so down is reported as true there.
    options.down = m_down == nullptr || m_down->isChecked();
    options.matchCase = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    return options;
}

void FindReplaceDialog::Execute() {
    show();
    raise();
    activateWindow();
    // Selecting the whole find text lets typing replace the previous search at once.
    m_findText->setFocus();
    m_findText->selectAll();
}

}  // namespace morvel
