#pragma once

#include <QByteArray>
#include <QUndoCommand>

class HexEdit;

// One edit of a HexEdit's bytes, undoable: the bytes at a position are replaced by others. A
// changed byte, an inserted and a removed run are all that, with one side empty when inserting
// or removing. The marks of changed bytes go back with an undo.
class HexEditCommand : public QUndoCommand
{
public:
    HexEditCommand(HexEdit& edit, int nPosition, QByteArray before, QByteArray after, QByteArray beforeMarks);

    void undo() override;
    void redo() override;

private:
    HexEdit& m_Edit;
    int m_nPosition;
    QByteArray m_Before;
    QByteArray m_After;
    QByteArray m_BeforeMarks;
};
