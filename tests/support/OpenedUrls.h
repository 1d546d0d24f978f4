#pragma once
#include <QObject>
#include <QStringList>
#include <QUrl>

// While it lives, catches the files the desktop would be asked to open, so no test starts a program.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;

    QStringList paths;
    // The URLs as the desktop would get them, percent-encoded.
    QList<QByteArray> encoded;

public slots:
    void open(const QUrl& url);
};
