#pragma once

#include "core/ui/WebViewController.h"
#include "fakes/FakeService.h"
#include "tests/support/ScreenTestEnv.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

class NavigationController;
class ViewController;

// Starts the environment with the agreement pages served by the account fake (another port would
// be another origin) and, as the window's root, a navigation stack on a bare screen.
bool startWebScreens(ScreenTestEnv &env, ViewController *&root, NavigationController *&navigation);

// Pushes a web page screen, without animation.
WebViewController *pushWebPage(NavigationController *navigation, const QString &url, const QString &title);

// The web engine's library is mapped into this process.
bool webEngineMapped();

// Runs a script in a page and waits (bounded) for its result; an invalid QVariant on timeout.
QVariant runScript(WebViewController *page, const QString &script, int timeoutMs = 5000);

// Waits until the screen's page has finished a navigation (ok or not), at once when one already has;
// false on timeout.
bool waitForLoad(WebViewController *page, int timeoutMs = 15000);

// The web channel is up in the page (the handlers can reach the app).
bool waitForBridge(WebViewController *page, int timeoutMs = 5000);

// An HTML reply in UTF-8.
FakeReply htmlReply(const QString &html);

// A page that records what getUserId gives it and can send the two messages; it asks for no icon.
QString recordingPage(const QString &title);

#include "core/JXRequestFeedback.h"
#include "tests/support/RecordingFeedback.h"
