#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace db::sqlite {

// One step of turning the program's T-SQL into SQLite. The list is the whole rewrite:
// nothing else in the program knows which engine it talks to.
struct RewriteRule
{
    QString name;
    std::function<QString(const QString&)> apply;
};

const QList<RewriteRule>& rewriteRules();
QString rewrite(const QString& tsql);

} // namespace db::sqlite
