#pragma once

#include <QTemporaryDir>

// A private temporary HOME, with XDG folders and the headless platform, for a
// test process; made before the Qt application object.
class TestHome
{
public:
    TestHome();
    bool isValid() const { return m_home.isValid(); }
    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};
