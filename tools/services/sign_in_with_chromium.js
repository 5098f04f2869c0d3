// Stands in for the user's browser in a host's test: opens the authorization address that the host gives it, signs in
// on the authorization server's page as a person would, and lets the redirect reach the host. Chromium may reach
// 127.0.0.1 and nothing else.
//
//   node sign_in_with_chromium.js USERNAME PASSWORD ADDRESS
import { chromium } from 'playwright-core';

const [username, password, address] = process.argv.slice(2);
const browserPath = process.env.GLIMMERAX_CHROMIUM ?? '/usr/bin/chromium';
// Chromium's own calls home are switched off, and any name it still looks up resolves to nothing.
const quiet = [
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps', '--disable-sync',
    '--disable-domain-reliability', '--disable-client-side-phishing-detection', '--disable-breakpad',
    '--metrics-recording-only', '--no-first-run', '--no-default-browser-check', '--no-pings',
    '--disable-features=OptimizationHints,MediaRouter,Translate,AutofillServerCommunication,' +
        'CertificateTransparencyComponentUpdater',
];

const redirect = new URL(address).searchParams.get('redirect_uri');
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: quiet });
try {
    const context = await browser.newContext();
    await context.route('**/*', (route) => {
        const { hostname } = new URL(route.request().url());
        return hostname === '127.0.0.1' ? route.continue() : route.abort('blockedbyclient');
    });
    const page = await context.newPage();
    await page.goto(address);
    await page.fill('#username', username);
    await page.fill('#password', password);
    await Promise.all([page.waitForURL((url) => url.href.startsWith(redirect)), page.click('#sign-in')]);
} finally {
    await browser.close();
}
