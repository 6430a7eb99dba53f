#pragma once

#include <QLineEdit>

class MultiCompleter;

// The filter field of the viewer window: every key that types refreshes the completion popup,
// Control+E opens it without typing. The completer belongs to the feature tree, not to this field.
class LineEditCompleter : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEditCompleter(QWidget* parent);

    void setCompleter(MultiCompleter* completer);
    MultiCompleter* completer() const;

public slots:
    void insertCompletion(const QString& sCompletion);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MultiCompleter* m_Completer = nullptr;
};
