// The family host's service and its web login, driven as the family host drives them, over plain HTTP.
import assert from 'node:assert/strict';
import { randomInt } from 'node:crypto';
import { before, describe, test } from 'node:test';

import * as run from './support.js';

let settings;
before(async () => { settings = await run.servicesSettings(); });

const api = () => `${settings.backendUrl}/family/v1`;
const stubBody = "{'password':'Ab3!Cd4<Ef5:','primary_usage':'social','primary_usage_type':'FAMILY'}";

/// A new anonymous account, made as the family host makes it: the code request, then the code exchange.
async function stubAccount() {
    const { verifier, challenge } = run.pkcePair();
    const query = new URLSearchParams({
        client_id: settings.family.clientId, redirect_uri: settings.family.redirectUri, response_type: 'code',
        scope: 'openid device_sso', state: '42', code_challenge: challenge, code_challenge_method: 'S256',
    });
    const response = await fetch(`${api()}/users/stub?${query}`,
                                 { method: 'POST', headers: { 'content-type': 'application/json' }, body: stubBody });
    assert.equal(response.status, 200);
    const answer = await response.json();
    const token = await run.exchangeCode(settings, 'family', {
        code: answer.access_token, redirectUri: settings.family.redirectUri, verifier,
    });
    assert.equal(token.status, 200, JSON.stringify(token.body));
    return { user: answer.user, token: token.body };
}

async function get(path, accessToken) {
    const response = await fetch(`${api()}${path}`, { headers: { authorization: `Bearer ${accessToken}` } });
    return { status: response.status, body: await response.json().catch(() => undefined) };
}

describe('the family service', () => {
    test('makes an anonymous account without a browser, with a device secret for the shared login', async () => {
        const { user, token } = await stubAccount();
        assert.match(user.username, /^stub_user_\d+$/);
        assert.equal(run.claimsOf(token.access_token).sub, user.uuid);
        assert.ok(token.id_token && token.device_secret && token.refresh_token);
        assert.deepEqual((await get(`/users/${user.uuid}/data`, token.access_token)).body, { user });
        assert.equal((await get('/users/27a9c3e1-parent-mo/data', token.access_token)).status, 403);
    });

    test('refuses a code request that is not the family host\'s', async () => {
        const { challenge } = run.pkcePair();
        const good = { client_id: settings.family.clientId, redirect_uri: settings.family.redirectUri,
                       response_type: 'code', scope: 'openid device_sso', state: '1', code_challenge: challenge,
                       code_challenge_method: 'S256' };
        for (const [change, body] of [[{ client_id: 'glimmerax-account' }, stubBody],
                                      [{ redirect_uri: 'https://elsewhere.test/cb' }, stubBody],
                                      [{ code_challenge_method: 'plain' }, stubBody],
                                      [{}, '{"password":"Ab3!Cd4<Ef5:"}']]) {
            const response = await fetch(`${api()}/users/stub?${new URLSearchParams({ ...good, ...change })}`,
                                         { method: 'POST', headers: { 'content-type': 'application/json' }, body });
            assert.equal(response.status, 400, JSON.stringify(change));
        }
    });

    test('turns the anonymous account into the parent\'s on the sign-up page, under the same id', async () => {
        const { user, token } = await stubAccount();
        const username = `parent-${randomInt(1e9)}`;
        const availability = async () => (await fetch(`${api()}/username-available`,
                                                       { headers: { 'x-brimlo-user-identifier': username } })).json();
        assert.deepEqual(await availability(), { isUsernameAvailable: true });
        const { verifier, challenge } = run.pkcePair();
        const redirectUri = 'http://127.0.0.1:41234/oauth/callback';
        const signUpPage = `${settings.authorizationServer.authorizationEndpoint}?screen=signup&appName=Algebra` +
            `&stubUser=true&stubUserId=${user.uuid}&stubUserToken=${token.access_token}&response_type=code` +
            `&client_id=${settings.family.clientId}&code_challenge=${challenge}&code_challenge_method=S256&state=9` +
            `&redirect_uri=${redirectUri}&scope=openid%20public`;
        const browser = new run.PlainBrowser();
        const { page, at } = await browser.follow(signUpPage);
        assert.match(page, /Make an account/);
        const done = await browser.follow(run.formAction(page, at), { form: { username, password: 'long-enough-1' } },
                                          redirectUri);
        const code = done.redirect.searchParams.get('code');
        const signedUp = await run.exchangeCode(settings, 'family', { code, redirectUri, verifier });
        assert.equal(run.claimsOf(signedUp.body.access_token).sub, user.uuid);
        assert.equal((await get(`/users/${user.uuid}/data`, signedUp.body.access_token)).body.user.username, username);
        assert.deepEqual(await availability(), { isUsernameAvailable: false });
    });

    test('deletes an account on its own page, for the one who knows its password, and refuses its tokens after',
         async () => {
        const username = `parent-${randomInt(1e9)}`;
        const password = 'long-enough-2';
        const signedUp = await run.signIn(settings, 'family', { username, password, signUp: true });
        const token = (await run.exchangeCode(settings, 'family', signedUp)).body;
        const deletion = settings.authorizationServer.accountDeletionEndpoint;
        const browser = new run.PlainBrowser();
        const { page, at } = await browser.follow(deletion);
        assert.match(page, /id="delete-account"/);
        const refused = await browser.follow(run.formAction(page, at), { form: { username, password: 'wrong' } });
        assert.equal(refused.response.status, 401);
        assert.match(refused.page, /id="problem">[^<]*do not match/);
        assert.equal((await get('/authenticate', token.access_token)).status, 200, 'the account stands');

        const done = await browser.follow(run.formAction(page, at), { form: { username, password } });
        assert.match(done.page, /The account is deleted/);
        assert.equal((await get('/authenticate', token.access_token)).status, 401);
        const refresh = await run.refresh(settings, 'family', token.refresh_token);
        assert.equal(refresh.status, 400);
        assert.equal(refresh.body.error, 'invalid_grant');
        await assert.rejects(run.signIn(settings, 'family', { username, password }), /did not end at the app/);
    });

    test('keeps a profile\'s learning path and reports, and a video\'s subtitles for each language', async () => {
        const { user, token } = await stubAccount();
        const headers = { authorization: `Bearer ${token.access_token}`, 'content-type': 'application/json' };
        const path = `/users/${user.uuid}/family/p1/storage/algebra`;
        const record = { type: 'LEARNING_PATH', version: 1, lastPlayTime: 1650888243953, lastPlayDuration: 4000 };
        assert.equal((await fetch(`${api()}${path}`, { method: 'PUT', headers, body: JSON.stringify(record) })).status,
                     204);
        assert.deepEqual((await get(`${path}/LEARNING_PATH`, token.access_token)).body, record);
        const report = await fetch(`${api()}/users/${user.uuid}/family/p1/report/org.algebra`,
                                   { method: 'POST', headers, body: '{"levels":2}' });
        assert.ok(Number.isInteger((await report.json()).lastUpdated));

        const stream = await fetch(`${api()}/videos/owl`, { redirect: 'manual' });
        assert.equal(stream.status, 302);
        const master = await (await fetch(stream.headers.get('location'))).text();
        assert.match(master, /#EXT-X-MEDIA:TYPE=SUBTITLES,.*LANGUAGE="fr",URI="[^"]+"/);
    });
});
