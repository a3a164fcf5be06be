// Gives the page its message handlers (window.webkit.messageHandlers.<name>.postMessage(body)) and
// relays every message to the app over the web channel. Messages sent before the channel is up
// are kept (the first few) and sent once it is. A message larger than a few words is dropped: the
// app takes none.
(function () {
    'use strict';
    if (window.__nomvaraHandlers) {
        return;
    }
    var names = ['closeIosPage', 'terms'];
    var maxChars = 1024;
    var maxPending = 32;
    var bridge = null;
    var pending = [];

    function send(name, body) {
        var value = body === undefined ? null : body;
        var text;
        try {
            text = JSON.stringify(value);
        } catch (e) {
            text = 'null';
        }
        if (text === undefined) {
            text = 'null';
        }
        if (text.length > maxChars) {
            return;
        }
        value = JSON.parse(text);
        if (bridge) {
            bridge.postMessage(name, value);
        } else if (pending.length < maxPending) {
            pending.push([name, value]);
        }
    }

    var handlers = {};
    names.forEach(function (name) {
        handlers[name] = Object.freeze({
            postMessage: function (body) {
                send(name, body);
            }
        });
    });
    Object.defineProperty(window, '__nomvaraHandlers', {value: Object.freeze(handlers)});
    var webkit = window.webkit || {};
    webkit.messageHandlers = window.__nomvaraHandlers;
    window.webkit = webkit;

    if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined' || !qt.webChannelTransport) {
        return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = channel.objects.nativeBridge;
        var queued = pending;
        pending = [];
        queued.forEach(function (message) {
            bridge.postMessage(message[0], message[1]);
        });
    });
})();
