#pragma once
// The one rule for the local development servers' throw-away certificate authorities: a start
// switch such as QJ_OA_CA_FILE names the authority's file, and it is trusted only for an address
// on this machine, so it can never widen trust for a real server.

#include <QString>
#include <QUrl>

class QNetworkRequest;

namespace qj {

// "localhost" or a loopback address (127.0.0.0/8, ::1).
bool isLoopbackHost(const QString& host);
// `caFile` when `url` lies on the loopback host; empty otherwise.
QString loopbackCaFile(const QString& caFile, const QUrl& url);
// Makes `request` trust the authority in `caFile` besides the platform's (nothing when it is
// empty).
void trustExtraCa(QNetworkRequest& request, const QString& caFile);

} // namespace qj
