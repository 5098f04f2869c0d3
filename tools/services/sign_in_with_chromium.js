// Stands in for the user's browser in a host's test: opens the authorization address that the host gives it, signs in
// on the authorization server's page as a person would, and lets the redirect reach the host. Chromium may reach
// 127.0.0.1 and nothing else.
//
//   node sign_in_with_chromium.js USERNAME PASSWORD ADDRESS
import { keepToLoopback, launchChromium } from './lib/chromium.js';

const [username, password, address] = process.argv.slice(2);
const redirect = new URL(address).searchParams.get('redirect_uri');
const browser = await launchChromium();
try {
    const context = await browser.newContext();
    await keepToLoopback(context);
    const page = await context.newPage();
    await page.goto(address);
    await page.fill('#username', username);
    await page.fill('#password', password);
    await Promise.all([page.waitForURL((url) => url.href.startsWith(redirect)), page.click('#sign-in')]);
} finally {
    await browser.close();
}
