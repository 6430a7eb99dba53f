/*
 * Keeps a table of editor factories keyed by data type, and at most one open editor together with
 * the key it was opened for. open closes the previous editor before it checks anything, so a
 * failed open leaves no editor open. The m_bHiddenByShow flag records that the dispatcher itself
 * hid the window, so show(true) brings back only such a window and never one the user closed.
 */
#include "EditorDispatcher.h"

#include "EditorSetup.h"

#include <QWidget>

void EditorDispatcher::setFactory(LyrApi::LyrFeatureDataType dataType, Factory factory)
{
    // The type is cast to int for the hash key, and insert replaces any earlier factory of the
    // same type.
    m_Factories.insert(static_cast<int>(dataType), std::move(factory));
}

bool EditorDispatcher::open(const LyrApi::FeaturePtr& feature, const QString& sKey, const EditorSetup& setup)
{
    close();
    if (!feature || setup.typeResult != LyrErrorSuccess)
    {
        return false;
    }
    const auto factory = m_Factories.constFind(static_cast<int>(setup.dataType));
    if (factory == m_Factories.constEnd())
    {
        return false;
    }
    m_Open = (*factory)(feature, sKey, setup);
    if (m_Open)
    {
        m_sOpenKey = sKey;
    }
    return m_Open != nullptr;
}

void EditorDispatcher::close()
{
    m_Open.reset();
    m_sOpenKey.clear();
    m_bHiddenByShow = false;
}

void EditorDispatcher::show(bool bVisible)
{
    QWidget* window = m_Open ? m_Open->widget() : nullptr;
    if (window == nullptr)
    {
        return;
    }
    // A window the user closed stays closed when the viewer comes back.
    if (!bVisible && window->isVisible())
    {
        window->hide();
        m_bHiddenByShow = true;
    }
    else if (bVisible && m_bHiddenByShow)
    {
        window->show();
        m_bHiddenByShow = false;
    }
}

bool EditorDispatcher::isOpen() const
{
    return m_Open != nullptr;
}

QWidget* EditorDispatcher::window() const
{
    return m_Open ? m_Open->widget() : nullptr;
}

QString EditorDispatcher::openKey() const
{
    return m_sOpenKey;
}

void EditorDispatcher::update(bool bIsWritable, const QString& sValue)
{
    if (m_Open)
    {
        m_Open->updateValue(bIsWritable, sValue);
    }
}
