// The account host's user backend answers a teacher, a parent and a student as their records and classes allow.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import * as run from './support.js';

const ids = {
    ada: '5b1f0a52-teacher-ada', noor: '9c4e7d10-student-noor', sami: 'e83b5f06-student-sami',
    lio: '41d2b8f7-student-lio', mo: '27a9c3e1-parent-mo',
};
const passwords = {
    ada: 'counting-stars', noor: 'wooden-box-x', mo: 'kitchen-table', sami: 'seven-apples', ivy: 'two-paper-kites',
};

let settings;
const tokens = {};

async function tokenOf(username) {
    const signIn = await run.signIn(settings, 'account', { username, password: passwords[username] });
    return (await run.exchangeCode(settings, 'account', signIn)).body.access_token;
}

/// A call as the host makes it: the path after "api/v2", the bearer token of a user, and a JSON body.
async function call(who, method, path, body, type = 'application/json') {
    const headers = who ? { authorization: `Bearer ${tokens[who] ?? who}` } : {};
    if (body !== undefined) headers['content-type'] = type;
    const response = await fetch(`${settings.backendUrl}/api/v2/${path}`, {
        method, headers, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    const json = response.headers.get('content-type')?.startsWith('application/json');
    return { status: response.status, body: json ? JSON.parse(text) : text };
}

// Its calls change the classes and the students, so it has a run of its own.
before(async () => {
    settings = (await run.startServices()).settings;
    for (const name of ['ada', 'noor', 'mo', 'sami', 'ivy'])
        tokens[name] = await tokenOf(name);
});

describe('the user backend', () => {
    test('tells each user who they are, in the record of their kind', async () => {
        const ada = { id: ids.ada, first_name: 'Ada', last_name: 'Quill', email: 'ada@school.example' };
        assert.deepEqual(await call('ada', 'GET', 'users/me'), { status: 200, body: ada });
        assert.deepEqual(await call('noor', 'GET', 'profiles/me'),
                         { status: 200, body: { id: ids.noor, identifier: 'noor' } });
        assert.equal((await call('mo', 'GET', 'users/me')).body.first_name, 'Mo');
        assert.equal((await call('noor', 'GET', 'users/me')).status, 404);
        assert.equal((await call('ada', 'GET', 'profiles/me')).status, 404);
    });

    test('answers no route without a valid bearer token of the API', async () => {
        const routes = [['GET', 'users/me'], ['GET', 'profiles/me'], ['GET', `profiles/${ids.noor}`],
                        ['GET', 'groups'], ['GET', 'groups/c0f1-4b'], ['POST', 'groups/join', { group_code: 'x' }],
                        ['GET', `profiles/${ids.noor}/token`]];
        for (const [method, path, body] of routes) {
            assert.equal((await call(undefined, method, path, body)).status, 401, path);
            assert.equal((await call(`${tokens.noor}x`, method, path, body)).status, 401, path);
        }
    });

    test('lists a user\'s classes, the students in class order, and shows one class to its members', async () => {
        const fourB = {
            id: 'c0f1-4b', name: '4B', code: 'ZEBRA-42',
            profiles: [{ id: ids.lio, identifier: 'lio' }, { id: ids.noor, identifier: 'noor' }],
        };
        const ada = await call('ada', 'GET', 'groups');
        assert.deepEqual(ada.body.map((c) => c.id), ['c0f1-4b', 'c0f2-5a']);
        assert.deepEqual(ada.body[0], fourB);
        assert.deepEqual((await call('noor', 'GET', 'groups/c0f1-4b')).body, fourB);
        // A pupil in two classes gets both, the list of classes that her status menu opens.
        assert.deepEqual((await call('ivy', 'GET', 'groups')).body.map(({ id, name, code }) => [id, name, code]),
                         [['c0fd-4c', '4C', 'OWLS-58'], ['c0fe-club', 'Maths club', 'KITES-26']]);
        assert.equal((await call('mo', 'GET', 'groups/c0f1-4b')).status, 403);
        assert.equal((await call('ada', 'GET', 'groups/nothing')).status, 404);
        // A path segment is taken decoded and whole: an escaped slash never reaches another route.
        assert.equal((await call('ada', 'GET', 'groups/..%2Fusers%2Fme')).status, 404);
    });

    test('lets a student join a class by its code, once', async () => {
        for (let time = 0; time < 2; ++time) {
            const joined = await call('sami', 'POST', 'groups/join', { group_code: 'OTTER-17' });
            assert.equal(joined.status, 200);
            assert.deepEqual(joined.body.profiles, [{ id: ids.sami, identifier: 'sami' }]);
        }
        const left = await fetch(`${settings.backendUrl}/control/classes/c0f2-5a/students/${ids.sami}`,
                                 { method: 'DELETE' });
        assert.equal(left.status, 204);
        assert.deepEqual((await call('sami', 'GET', 'groups')).body.map((c) => c.id), ['c0f3-home']);
        assert.equal((await call('sami', 'POST', 'groups/join', { group_code: 'OTTER-17' })).status, 200);
        assert.equal((await call('sami', 'POST', 'groups/join', { group_code: 'otter-17' })).status, 404);
        assert.equal((await call('ada', 'POST', 'groups/join', { group_code: 'OTTER-17' })).status, 403);
        assert.equal((await call('sami', 'POST', 'groups/join', { code: 'OTTER-17' })).status, 400);
        assert.equal((await call('sami', 'POST', 'groups/join', { group_code: 'OTTER-17' }, 'text/plain')).status, 415);
    });

    test('lets a teacher put a student into a class of theirs, and no one else', async () => {
        const added = await call('mo', 'POST', 'groups/c0f3-home/profiles', { profile_id: ids.lio });
        assert.deepEqual(added.body.profiles.map((p) => p.id), [ids.sami, ids.lio]);
        const cases = [['mo', 'c0f1-4b', ids.lio, 403], ['sami', 'c0f3-home', ids.lio, 403],
                       ['mo', 'c0f3-home', 'nobody', 404], ['mo', 'nothing', ids.lio, 404]];
        for (const [who, group, student, status] of cases)
            assert.equal((await call(who, 'POST', `groups/${group}/profiles`, { profile_id: student })).status, status,
                         `${who} ${group} ${student}`);
    });

    test('shows and renames a student to the student and to their teachers only', async () => {
        assert.deepEqual((await call('ada', 'GET', `profiles/${ids.lio}`)).body, { id: ids.lio, identifier: 'lio' });
        assert.equal((await call('noor', 'GET', `profiles/${ids.lio}`)).status, 403);
        assert.equal((await call('ada', 'GET', 'profiles/nobody')).status, 404);

        const renamed = await call('noor', 'PUT', `profiles/${ids.noor}`, { id: ids.noor, identifier: 'Noor A.' });
        assert.deepEqual(renamed, { status: 200, body: { id: ids.noor, identifier: 'Noor A.' } });
        assert.equal((await call('ada', 'GET', `profiles/${ids.noor}`)).body.identifier, 'Noor A.');
        // The class lists give the new name as well, and not the one that the student had before.
        const listed = (await call('ada', 'GET', 'groups')).body.flatMap((c) => c.profiles);
        assert.deepEqual(listed.filter((p) => p.id === ids.noor), [{ id: ids.noor, identifier: 'Noor A.' }]);
        assert.equal((await call('ada', 'PUT', `profiles/${ids.noor}`, { id: ids.lio, identifier: 'x' })).status, 400);
        assert.equal((await call('sami', 'PUT', `profiles/${ids.noor}`, { id: ids.noor, identifier: 'x' })).status,
                     403);
        await call('noor', 'PUT', `profiles/${ids.noor}`, { id: ids.noor, identifier: 'noor' });
    });

    test('gives a student\'s own access token as plain text, to the student and their teachers', async () => {
        for (const asker of ['noor', 'ada']) {
            const token = await call(asker, 'GET', `profiles/${ids.noor}/token`);
            assert.equal(token.status, 200);
            const claims = run.claimsOf(token.body);
            assert.equal(claims.sub, ids.noor, 'the token is the student\'s');
            assert.deepEqual(claims.act, { sub: ids[asker] }, 'and names who acts for the student');
            assert.equal(claims.exp - claims.iat, 3600);
            assert.equal(claims.scope, 'public');
            assert.equal(claims.aud, settings.apiAudience);
            assert.equal((await run.health(settings, token.body)).body.subject, ids.noor, 'the API takes it');
        }
        assert.equal((await call('mo', 'GET', `profiles/${ids.noor}/token`)).status, 403);
    });
});
