#pragma once
// The syntax colouring panel at the right of the editor: choose a language, an attribute of its
// highlighter, colours and font style; every change goes to the highlighter at once (so the
// editor repaints) and "Apply" or a style check box stores the language's settings.

#include <QFrame>
#include <string>

#include "highlight/Catalogue.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace morvel {

class EditorControl;
class ErrorHandler;

class ColoringPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int maxWidth = 185;

    ColoringPanel(EditorControl& editor, const Catalogue& catalogue, ErrorHandler& errors,
                  QWidget* parent = nullptr);

    // Registry key of a language's settings: the highlighters key, a backslash and the name.
    static std::string LanguageKey(const QString& languageText);

    void FillColorLists();
    void FillLanguageList();

    QString LanguageText() const;
    // Sets the language box's text without running its change handler.
    void SetLanguageText(const QString& text);

    // The handlers, in the order the controls trigger them.
    void LanguageSelected();
    void AttributeDisplay();
    void SetForeground();
    void SetBackground();
    void ApplyAndStore();

    // Show or hide: a width of 0 or less becomes 186, which the maximum turns into 185.
    void Toggle();
    void SetPanelWidth(int width);
    int PanelWidth() const { return m_width; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HighlighterAttributes* SelectedAttribute() const;
    void SetEditorsEnabled(bool enabled);

    EditorControl& m_editor;
    const Catalogue& m_catalogue;
    ErrorHandler& m_errors;
    int m_width = 0;
    QLabel* m_picture;
    QComboBox* m_source;
    QComboBox* m_attribute;
    QComboBox* m_foreground;
    QComboBox* m_background;
    QFrame* m_stylePanel;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strike;
    QPushButton* m_apply;
};

}  // namespace morvel
