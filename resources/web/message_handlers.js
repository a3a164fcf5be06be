// Gives the page its message handlers (window.webkit.messageHandlers.<name>.postMessage(body)) and
// relays every message to the app over the web channel. Messages sent before the channel is up
// are kept and sent once it is.
(function () {
    'use strict';
    if (window.__nomvaraHandlers) {
        return;
    }
    var names = ['closeIosPage', 'terms'];
    var bridge = null;
    var pending = [];

    function send(name, body) {
        var value = body === undefined ? null : body;
        try {
            value = JSON.parse(JSON.stringify(value));
        } catch (e) {
            value = null;
        }
        if (bridge) {
            bridge.postMessage(name, value);
        } else {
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
