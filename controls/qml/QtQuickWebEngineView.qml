import QtQuick 2.9
import QtQuick.Window 2.3
import QtWebEngine 1.5

WebEngineView {
    id: control
    backgroundColor: "transparent"
    settings.autoLoadImages: true
    settings.javascriptEnabled: true
    settings.javascriptCanOpenWindows: true
    // Local pages reach neither other files nor the network; plug-ins stay off.
    settings.localContentCanAccessRemoteUrls: false
    settings.localContentCanAccessFileUrls: false
    settings.errorPageEnabled: true
    settings.pluginsEnabled: false
    settings.webGLEnabled: true
    settings.accelerated2dCanvasEnabled: true
    settings.autoLoadIconsForPage: false
    settings.focusOnNavigationEnabled: false

    function setShowScrollBar(show) {
        settings.showScrollBars = show
    }
    function performJavaScript(javaScript) {
        runJavaScript(javaScript, function(result) { sclControl.onJavaScriptFinished(result) })
    }

    onContextMenuRequested: request.accepted = true
    onWindowCloseRequested: sclControl.closeBanner()
    onNavigationRequested: {
        if (!sclControl.shouldNavigate(request.url, request.navigationType, request.isMainFrame))
            request.action = WebEngineNavigationRequest.IgnoreRequest
    }
    onNewViewRequested: sclControl.onNewWindow()
    onJavaScriptDialogRequested: {
        if (request.type === JavaScriptDialogRequest.DialogTypeAlert) {
            request.accepted = sclControl.onJavaScriptDialog(request.message, request.title, false)
        } else if (request.type === JavaScriptDialogRequest.DialogTypeConfirm) {
            request.accepted = true
            if (sclControl.onJavaScriptDialog(request.message, request.title, true))
                request.dialogAccept()
            else
                request.dialogReject()
        }
    }
    onCertificateError: {
        if (sclControl.onCertificateError(error.description))
            error.ignoreCertificateError()
        else
            error.rejectCertificate()
    }
}
