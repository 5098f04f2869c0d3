// Both hosts sign in at the authorization server over plain HTTP, and call the stand-in with the token.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import * as run from './support.js';

let settings;
before(async () => { settings = await run.servicesSettings(); });

async function signedIn(host, user = { username: 'ada', password: 'counting-stars' }) {
    const signIn = await run.signIn(settings, host, user);
    assert.ok(signIn.code);
    assert.equal(signIn.state, signIn.sentState ?? null);
    const token = await run.exchangeCode(settings, host, signIn);
    assert.equal(token.status, 200, JSON.stringify(token.body));
    return token.body;
}

describe('the account host', () => {
    test('signs in with PKCE and its secret, and the stand-in knows the user by the token', async () => {
        const token = await signedIn('account');
        const claims = run.claimsOf(token.access_token);
        assert.equal(claims.sub, '5b1f0a52-teacher-ada');
        assert.equal(claims.aud, settings.apiAudience);
        assert.equal(token.scope, 'public');
        assert.equal(token.token_type, 'Bearer');
        assert.ok(token.refresh_token && token.expires_in > 0);
        assert.equal(token.id_token, undefined);
        assert.equal(token.device_secret, undefined);
        assert.deepEqual(await run.health(settings, token.access_token),
                         { status: 200, body: { status: 'ok', subject: '5b1f0a52-teacher-ada' } });
    });

    test('signs in without PKCE, in the form that asks for consent, which our own client is not asked', async () => {
        const token = await signedIn('account', { username: 'noor', password: 'wooden-box-x', withoutPkce: true });
        assert.equal(run.claimsOf(token.access_token).sub, '9c4e7d10-student-noor');
        assert.ok(token.refresh_token);
    });

    test('refreshes twice at once with the same refresh token, which stays', async () => {
        const token = await signedIn('account');
        const answers = await Promise.all([1, 2].map(() => run.refresh(settings, 'account', token.refresh_token)));
        for (const answer of answers) {
            assert.equal(answer.status, 200, JSON.stringify(answer.body));
            assert.equal(answer.body.refresh_token, token.refresh_token);
            assert.equal((await run.health(settings, answer.body.access_token)).body.subject, '5b1f0a52-teacher-ada');
        }
        const withoutSecret = await run.postForm(settings.authorizationServer.tokenEndpoint, {
            grant_type: 'refresh_token', refresh_token: token.refresh_token, client_id: settings.account.clientId });
        assert.equal(withoutSecret.status, 401);
    });

    test('revokes without naming a client, and the refresh token is then refused', async () => {
        const token = await signedIn('account');
        const endpoint = settings.authorizationServer.revocationEndpoint;
        const revoke = (fields) => fetch(endpoint, { method: 'POST', body: new URLSearchParams(fields) });
        const accessToken = { token: `Bearer ${token.access_token}`, token_type_hint: 'access_token' };
        assert.equal((await revoke(accessToken)).status, 200);
        assert.equal((await revoke({ token: token.refresh_token, token_type_hint: 'refresh_token' })).status, 200);
        const refused = await run.refresh(settings, 'account', token.refresh_token);
        assert.equal(refused.status, 400);
        assert.equal(refused.body.error, 'invalid_grant');
        assert.equal((await revoke({ token_type_hint: 'refresh_token' })).status, 400);
    });

    test('gives its access tokens the run\'s lifetime, after which the stand-in refuses them', async () => {
        const { settings: shortLived } = await run.startServices(['--access-token-lifetime', '5']);
        const { body: token } = await run.exchangeCode(shortLived, 'account', await run.signIn(
            shortLived, 'account', { username: 'ada', password: 'counting-stars' }));
        const { body: refreshed } = await run.refresh(shortLived, 'account', token.refresh_token);
        for (const answer of [token, refreshed]) {
            assert.equal(answer.expires_in, 5);
            const claims = run.claimsOf(answer.access_token);
            assert.equal(claims.exp - claims.iat, 5);
        }
        assert.equal((await run.health(shortLived, refreshed.access_token)).status, 200);
        const { exp } = run.claimsOf(refreshed.access_token);
        await new Promise((resolve) => setTimeout(resolve, (exp + 1) * 1000 - Date.now()));
        assert.equal((await run.health(shortLived, refreshed.access_token)).status, 401);
        const again = await run.refresh(shortLived, 'account', token.refresh_token);
        assert.equal((await run.health(shortLived, again.body.access_token)).status, 200);
    });
});

describe('the family host', () => {
    test('signs in afresh when its page asks for the credentials again, and then goes on to the app', async () => {
        const token = await signedIn('family', { username: 'mo', password: 'kitchen-table', query: '&prompt=login' });
        assert.equal(run.claimsOf(token.access_token).sub, '27a9c3e1-parent-mo');
    });

    test('signs up, gets an ID token and a device secret, and exchanges them for its own tokens', async () => {
        const username = `kim${Date.now()}`;
        const token = await signedIn('family', { username, password: 'a long password', signUp: true });
        assert.ok(token.id_token && token.device_secret && token.refresh_token);
        const subject = run.claimsOf(token.access_token).sub;
        assert.equal(run.claimsOf(token.id_token).sub, subject);

        const exchanged = await run.postForm(settings.authorizationServer.tokenEndpoint, exchangeFields(token));
        assert.equal(exchanged.status, 200, JSON.stringify(exchanged.body));
        assert.equal((await run.health(settings, exchanged.body.access_token)).body.subject, subject);
        const refreshed = await run.refresh(settings, 'family', exchanged.body.refresh_token);
        assert.equal(refreshed.status, 200, JSON.stringify(refreshed.body));
    });

    test('answers a refused exchange with the family service\'s error codes', async () => {
        const token = await signedIn('family');
        const other = await signedIn('family', { username: 'noor', password: 'wooden-box-x' });
        const cases = [
            { change: { subject_token: 'not.a.token' }, errorCode: 91, error: 'invalid_grant' },
            { change: { subject_token: other.id_token }, errorCode: 214 },
            { change: { actor_token: '' }, errorCode: 214 },
            { change: { client_id: 'no-such-app' }, errorCode: 91, error: 'invalid_client' },
            { change: { audience: 'https://elsewhere.example/' }, errorCode: 91, error: 'invalid_target' },
        ];
        for (const { change, errorCode, error } of cases) {
            const fields = { ...exchangeFields(token), ...change };
            const answer = await run.postForm(settings.authorizationServer.tokenEndpoint, fields);
            assert.ok(answer.status >= 400, JSON.stringify(change));
            assert.equal(answer.body.errorCode, errorCode, JSON.stringify(answer.body));
            if (error) assert.equal(answer.body.error, error);
            assert.equal(answer.body.access_token, undefined);
        }
    });
});

function exchangeFields(token) {
    return {
        client_id: settings.family.clientId,
        grant_type: 'urn:ietf:params:oauth:grant-type:token-exchange',
        subject_token: token.id_token,
        subject_token_type: 'urn:ietf:params:oauth:token-type:id_token',
        actor_token: token.device_secret,
        actor_token_type: 'urn:x-oath:params:oauth:token-type:device-secret',
        audience: settings.apiAudience,
    };
}
