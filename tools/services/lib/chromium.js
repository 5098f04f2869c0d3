// Chromium for the tests that sign in as a person would: headless, with its own calls home switched off, and able to
// reach 127.0.0.1 and nothing else.
import { chromium } from 'playwright-core';

const browserPath = process.env.GLIMMERAX_CHROMIUM ?? '/usr/bin/chromium';
// Any name that Chromium still looks up resolves to nothing.
const quiet = [
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps', '--disable-sync',
    '--disable-domain-reliability', '--disable-client-side-phishing-detection', '--disable-breakpad',
    '--metrics-recording-only', '--no-first-run', '--no-default-browser-check', '--no-pings',
    '--disable-features=OptimizationHints,MediaRouter,Translate,AutofillServerCommunication,' +
        'CertificateTransparencyComponentUpdater',
];

export function launchChromium() {
    return chromium.launch({ executablePath: browserPath, headless: true, args: quiet });
}

/// Refuses every request of the context that goes elsewhere than 127.0.0.1, and tells `onRefused` its address.
export function keepToLoopback(context, onRefused = () => {}) {
    return context.route('**/*', (route) => {
        const url = route.request().url();
        if (new URL(url).hostname === '127.0.0.1') return route.continue();
        onRefused(url);
        return route.abort('blockedbyclient');
    });
}
