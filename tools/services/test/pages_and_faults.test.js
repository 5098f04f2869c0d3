// The sign-in pages refuse what they should, and the stand-in logs requests and spoils them on request.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';

import * as run from './support.js';

let settings;
before(async () => { settings = await run.servicesSettings(); });

function authorization(redirectUri, host = 'account') {
    const { challenge } = run.pkcePair();
    return run.authorizationUrl(settings, host, { challenge, state: '7', redirectUri });
}

describe('the sign-in pages', () => {
    test('take a loopback redirect on any port, and no other', async () => {
        const browser = new run.PlainBrowser();
        const { page } = await browser.follow(authorization('http://127.0.0.1:1/oauth/callback'));
        assert.match(page, /id="sign-in"/);
        for (const elsewhere of ['http://elsewhere.example/oauth/callback', 'http://127.0.0.1:5000/other']) {
            const { response, page: refused } = await new run.PlainBrowser().follow(authorization(elsewhere));
            assert.equal(response.status, 400, elsewhere);
            assert.match(refused, /invalid_redirect_uri/);
        }
    });

    test('say what is wrong and sign nobody in', async () => {
        const cases = [
            { form: { username: 'ada', password: 'wrong' }, problem: 'do not match' },
            { form: { username: 'nobody', password: 'counting-stars' }, problem: 'do not match' },
            { signUp: true, form: { username: 'ada', password: 'a long password' }, problem: 'taken' },
            { signUp: true, form: { username: 'lee', password: 'short' }, problem: 'at least 8' },
            { signUp: true, form: { username: '<b>lee</b>', password: 'a long password' }, problem: '1 to 64' },
        ];
        for (const c of cases) {
            const browser = new run.PlainBrowser();
            let { page, at } = await browser.follow(authorization('http://127.0.0.1:2/oauth/callback'));
            if (c.signUp)
                ({ page, at } = await browser.follow(new URL(/id="sign-up" href="([^"]+)"/.exec(page)[1], at).href));
            const result = await browser.follow(run.formAction(page, at), { form: c.form }, 'http://127.0.0.1:2/');
            assert.equal(result.redirect, undefined, JSON.stringify(c));
            assert.match(result.page, new RegExp(`id="problem">[^<]*${c.problem}`));
            assert.doesNotMatch(result.page, /<b>/);
        }
    });

    test('sign out of the browser session on a page of its own, which the hosts\' refresh tokens outlive', async () => {
        const signIn = await run.signIn(settings, 'account', { username: 'noor', password: 'wooden-box-x' });
        const { browser } = signIn;
        const token = (await run.exchangeCode(settings, 'account', signIn)).body;
        const { page, at } = await browser.follow(settings.authorizationServer.endSessionEndpoint);
        assert.match(page, /id="sign-out"/);
        const xsrf = /name="xsrf" value="([^"]+)"/.exec(page)[1];
        const done = await browser.follow(run.formAction(page, at), { form: { xsrf, logout: 'yes' } });
        assert.match(done.page, /You are signed out/);
        const again =
            await browser.follow(authorization('http://127.0.0.1:3/oauth/callback'), {}, 'http://127.0.0.1:3/');
        assert.match(again.page, /id="sign-in"/, 'the next sign-in asks again');
        assert.equal((await run.refresh(settings, 'account', token.refresh_token)).status, 200);
    });
});

describe('the stand-in', () => {
    // The log and the faults are the run's, so these tests have a run of their own.
    let own;
    before(async () => { own = (await run.startServices()).settings; });

    test('checks the bearer token of the health route when there is one', async () => {
        const signIn = await run.signIn(settings, 'family', { username: 'noor', password: 'wooden-box-x' });
        const token = (await run.exchangeCode(settings, 'family', signIn)).body;
        assert.deepEqual(await run.health(settings), { status: 200, body: { status: 'ok' } });
        for (const wrong of ['', 'x', token.id_token, `${token.access_token}x`, token.refresh_token]) {
            const { status } = await run.health(settings, wrong);
            assert.equal(status, 401, wrong);
        }
    });

    test('spoils the next requests of a route as asked, and logs every request', async () => {
        const settings = own;
        await run.control(settings, 'DELETE', '');
        const spoil = (fault) => run.control(settings, 'POST', '/faults', fault);
        assert.equal((await spoil({ path: '/health', status: 503, count: 2, body: { error: 'busy' } })).status, 200);
        assert.deepEqual((await run.health(settings)).status, 503);
        assert.deepEqual(await run.health(settings), { status: 503, body: { error: 'busy' } });
        assert.equal((await run.health(settings)).status, 200);

        await spoil({ path: '/health', delay: 300 });
        const started = Date.now();
        assert.equal((await run.health(settings)).status, 200);
        assert.ok(Date.now() - started >= 300);

        await spoil({ path: '/health', drop: true });
        await assert.rejects(run.health(settings));

        await spoil({ server: 'authorization', path: '/token', method: 'POST', status: 500 });
        assert.equal((await run.refresh(settings, 'family', 'anything')).status, 500);

        const log = (await run.control(settings, 'GET', '/requests')).body;
        const seen = log.map((r) => [r.server, r.method, r.path, r.fault?.status ?? r.fault?.delay ?? r.fault?.drop]);
        const health = (fault) => ['standIn', 'GET', '/health', fault];
        assert.deepEqual(seen, [health(503), health(503), health(undefined), health(300), health(true),
                                ['authorization', 'POST', '/token', 500]]);
        assert.equal(new URLSearchParams(log.at(-1).body).get('grant_type'), 'refresh_token');

        await run.signIn(settings, 'account', { username: 'noor', password: 'wooden-box-x' });
        const signIn = (await run.control(settings, 'GET', '/requests')).body.find((r) => r.path.endsWith('/sign-in'));
        assert.equal(new URLSearchParams(signIn.body).get('password'), '***');
        assert.equal(new URLSearchParams(signIn.body).get('username'), 'noor');

        // A fault for one subject spoils only the requests whose bearer token names it.
        const noor = (await run.exchangeCode(settings, 'family',
            await run.signIn(settings, 'family', { username: 'noor', password: 'wooden-box-x' }))).body.access_token;
        await spoil({ path: '/health', subject: '9c4e7d10-student-noor', status: 503, body: { error: 'busy' } });
        assert.equal((await run.health(settings)).status, 200);
        assert.equal((await run.health(settings, noor)).status, 503);
        assert.equal((await run.health(settings, noor)).status, 200);
    });

    test('refuses a fault that it cannot inject', async () => {
        const settings = own;
        const cases = [{}, { path: 'health', status: 500 }, { path: '/health' }, { path: '/health', status: 42 },
                       { path: '/health', status: 500, count: 0 }, { server: 'mail', path: '/health', status: 500 },
                       { path: '/health', status: 500, subject: 7 }];
        for (const fault of cases) {
            const answer = await run.control(settings, 'POST', '/faults', fault);
            assert.equal(answer.status, 400, JSON.stringify(fault));
            assert.ok(answer.body.error);
        }
    });
});

test('the services refuse fixtures that they cannot use, in one line', () => {
    const folder = mkdtempSync(join(tmpdir(), 'fixtures-'));
    const cases = [
        ['{', 'fixtures.json: '],
        ['[]', 'one JSON object'],
        ['{"pupils": []}', 'no collection "pupils"'],
        ['{"classes": ["4b"]}', '"classes" must be a list of objects'],
        ['{"users": [{"id": "a", "username": "a"}]}', 'users[0] needs a text "password"'],
        ['{"users": [{"id": "a", "username": "a", "password": "p"}, {"id": "b", "username": "A", "password": "p"}]}',
         'already a user'],
    ];
    for (const [text, message] of cases) {
        const file = join(folder, 'fixtures.json');
        writeFileSync(file, text);
        const result = spawnSync(process.execPath, [run.servicesScript, '--fixtures', file], { encoding: 'utf8' });
        assert.equal(result.status, 2, text);
        assert.ok(result.stderr.includes(message), result.stderr);
        assert.equal(result.stderr.trim().split('\n').length, 1, result.stderr);
    }
});
