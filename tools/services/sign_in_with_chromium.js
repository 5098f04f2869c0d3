// Stands in for the user's browser in a host's test: opens the authorization address that the host gives it, signs in
// on the authorization server's page as a person would (or, with --sign-up, makes the account on its sign-up page),
// and lets the redirect reach the host. Chromium may reach 127.0.0.1 and nothing else.
//
//   node sign_in_with_chromium.js [--sign-up] USERNAME PASSWORD ADDRESS
import { keepToLoopback, launchChromium } from './lib/chromium.js';

const signUp = process.argv[2] === '--sign-up';
const [username, password, address] = process.argv.slice(signUp ? 3 : 2);
const redirect = new URL(address).searchParams.get('redirect_uri');
const browser = await launchChromium();
try {
    const context = await browser.newContext();
    await keepToLoopback(context);
    const page = await context.newPage();
    await page.goto(address);
    if (signUp && await page.locator('a#sign-up').count()) await page.click('a#sign-up');
    await page.fill('#username', username);
    await page.fill('#password', password);
    const submit = signUp ? 'button#sign-up' : 'button#sign-in';
    await Promise.all([page.waitForURL((url) => url.href.startsWith(redirect)), page.click(submit)]);
} finally {
    await browser.close();
}
