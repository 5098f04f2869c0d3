// A person signs in with a real browser, which may reach 127.0.0.1 and nothing else.
import assert from 'node:assert/strict';
import { randomInt } from 'node:crypto';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';

import { keepToLoopback, launchChromium } from '../lib/chromium.js';
import * as run from './support.js';

let settings;
let browser;
before(async () => {
    settings = await run.servicesSettings();
    browser = await launchChromium();
});
after(() => browser?.close());

/// The host's side of the redirect: a listener on 127.0.0.1 for one attempt, which answers with a page to close.
function redirectListener() {
    return new Promise((resolve) => {
        let arrived;
        const redirect = new Promise((r) => { arrived = r; });
        const server = createServer((request, response) => {
            const url = new URL(request.url, 'http://127.0.0.1');
            if (url.pathname !== '/oauth/callback') return response.writeHead(404).end();
            response.writeHead(200, { 'content-type': 'text/html' }).end('<p id="done">You can close this window.</p>');
            arrived(url.searchParams);
        });
        server.listen(0, '127.0.0.1', () => {
            resolve({ server, redirect, uri: `http://127.0.0.1:${server.address().port}/oauth/callback` });
        });
    });
}

test('a user signs in with a browser, and the host calls the stand-in with the token', async () => {
    const listener = await redirectListener();
    const context = await browser.newContext();
    const refused = [];
    await keepToLoopback(context, (url) => refused.push(url));
    const page = await context.newPage();
    const { verifier, challenge } = run.pkcePair();
    const state = String(randomInt(2147483647));
    await page.goto(run.authorizationUrl(settings, 'account', { challenge, state, redirectUri: listener.uri }));
    await page.fill('#username', 'ada');
    await page.fill('#password', 'counting-stars');
    await page.click('#sign-in');
    const received = await listener.redirect;
    await page.waitForSelector('#done');
    listener.server.close();
    await context.close();

    assert.equal(received.get('state'), state);
    const code = received.get('code');
    const token = await run.exchangeCode(settings, 'account', { code, redirectUri: listener.uri, verifier });
    assert.equal(token.status, 200, JSON.stringify(token.body));
    assert.deepEqual(await run.health(settings, token.body.access_token),
                     { status: 200, body: { status: 'ok', subject: '5b1f0a52-teacher-ada' } });
    assert.deepEqual(refused, []);
});
