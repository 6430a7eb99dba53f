/*
 * Stores both sides of a byte replacement and applies them through HexEdit::replaceBytes, each
 * direction removing as many bytes as the other side holds.
 */
#include "HexEditCommand.h"

#include "HexEdit.h"

HexEditCommand::HexEditCommand(HexEdit& edit, int nPosition, QByteArray before, QByteArray after,
                               QByteArray beforeMarks)
    : m_Edit(edit)
    , m_nPosition(nPosition)
    , m_Before(std::move(before))
    , m_After(std::move(after))
    , m_BeforeMarks(std::move(beforeMarks))
{
}

void HexEditCommand::undo()
{
    m_Edit.replaceBytes(m_nPosition, m_After.size(), m_Before, m_BeforeMarks);
}

void HexEditCommand::redo()
{
    // Redo marks every new byte as changed.
    m_Edit.replaceBytes(m_nPosition, m_Before.size(), m_After, QByteArray(m_After.size(), 1));
}
